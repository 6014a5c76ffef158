# A window the program leaves to a default place is placed by the window
# manager, as X programs are: a second instance does not cover the first, and
# a dialog opens centred over its owner where the manager put it.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

start
first=$win
first_pid=$pid
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
echo "$hints" | grep -q 'specified location' && fail "the main window names its place: $hints"
read -r x1 y1 w1 h1 < <(geometry)

"$HEAPDIAL" 2>"$XDG_CONFIG_HOME/stderr2" &
pid=$!
win=$(within 100 window_of "$pid") || fail "no second window"
within 100 eval 'xprop -id "$win" WM_STATE | grep -q Normal' || fail "the second window is not managed"
read -r x2 y2 w2 h2 < <(geometry)
[ $((x2 + w2)) -le "$x1" ] || [ $((x1 + w1)) -le "$x2" ] || [ $((y2 + h2)) -le "$y1" ] ||
    [ $((y1 + h1)) -le "$y2" ] || fail "the second window at $x2,$y2 ${w2}x$h2 covers the first at $x1,$y1 ${w1}x$h1"

# Alarm Settings over the second window: its centre is the window's.
keys alt+s a
dialog=$(wait_window "Alarm Settings") || fail "no Alarm Settings"
main=$win
win=$dialog
read -r dx dy dw dh < <(geometry)
cx=$((x2 + w2 / 2 - dx - dw / 2))
cy=$((y2 + h2 / 2 - dy - dh / 2))
[ "${cx#-}" -le 1 ] && [ "${cy#-}" -le 1 ] ||
    fail "the dialog at $dx,$dy ${dw}x$dh is not centred over the window at $x2,$y2 ${w2}x$h2"
keys Escape
win=$main
keys alt+F4
wait_exit || fail "second instance: exit code $?"
win=$first
pid=$first_pid
keys alt+F4
wait_exit || fail "first instance: exit code $?"
echo ok
