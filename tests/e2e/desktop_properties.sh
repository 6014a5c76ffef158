# What a window manager and a task bar read of the program's windows: who
# runs them, their types, which the task bar lists, that they answer a ping
# even with a dialog open, and the time of the input behind an activation.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

prop() { xprop -id "$1" "$2" 2>/dev/null; }
has() { prop "$1" "$2" | grep -q -- "$3"; }
user_time() { prop "$1" _NET_WM_USER_TIME | sed -n 's/.* = //p'; }
owned_by_program() {
    [ "$(prop "$1" _NET_WM_PID)" = "_NET_WM_PID(CARDINAL) = $pid" ] || fail "$2: $(prop "$1" _NET_WM_PID)"
    [ "$(prop "$1" WM_CLIENT_MACHINE)" = "WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\"" ] ||
        fail "$2: $(prop "$1" WM_CLIENT_MACHINE)"
    has "$1" WM_PROTOCOLS _NET_WM_PING || fail "$2: $(prop "$1" WM_PROTOCOLS)"
    "$DESKTOP_PROBE" ping "$1" >/dev/null || fail "$2 does not answer a ping"
}

# The start-up message box has no owner: a window of its own in the task bar.
"$HEAPDIAL" bogus &
pid=$!
box=$(wait_window Heapdial) || fail "no message box"
owned_by_program "$box" "the message box"
has "$box" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL || fail "the box: $(prop "$box" _NET_WM_WINDOW_TYPE)"
prop "$box" WM_TRANSIENT_FOR | grep -q 'window id' && fail "the box is transient: $(prop "$box" WM_TRANSIENT_FOR)"
within 100 eval 'taskbar | grep -qx "$box"' || fail "the box is not in the task bar: $(taskbar)"
win=$box
keys Return
win=$(within 100 window_of "$pid") || fail "no main window after the box"
within 100 eval 'has "$win" WM_STATE Normal' || fail "the main window is not managed"

owned_by_program "$win" "the main window"
has "$win" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL || fail "main: $(prop "$win" _NET_WM_WINDOW_TYPE)"
within 100 eval '[ "$(taskbar)" = "$win" ]' || fail "the task bar lists $(taskbar), not the main window alone"

# An owned dialog: transient for the main window, typed a dialog, not in
# the task bar; it and its owner answer pings while it is open. Its
# activation carries the time of the key that opened it.
watch_requests
keys alt+s a
dialog=$(wait_window "Alarm Settings") || fail "no Alarm Settings"
owned_by_program "$dialog" "Alarm Settings"
"$DESKTOP_PROBE" ping "$win" >/dev/null || fail "the main window does not answer a ping while the dialog is open"
has "$dialog" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG || fail "dialog: $(prop "$dialog" _NET_WM_WINDOW_TYPE)"
has "$dialog" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR || fail "dialog: $(prop "$dialog" _NET_WM_STATE)"
[ "$(printf '%d' "$(prop "$dialog" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')")" = "$win" ] ||
    fail "dialog: $(prop "$dialog" WM_TRANSIENT_FOR)"
[ "$(taskbar)" = "$win" ] || fail "with the dialog open the task bar lists $(taskbar)"
time=$(user_time "$win")
[ -n "$time" ] && [ "$time" -gt 0 ] || fail "no user time on the main window after its keys"
[ "$(user_time "$dialog")" = "$time" ] || fail "the dialog's user time $(user_time "$dialog"), the key's $time"
grep -q "^_NET_ACTIVE_WINDOW $(printf 0x%x "$dialog") 1 $time $(printf %d "$win") " "$requests" ||
    fail "no activation of the dialog at the key's time $time: $(grep _NET_ACTIVE_WINDOW "$requests")"
kill "$probe_pid"

win=$dialog
keys Escape
win=$(window_of "$pid")
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
