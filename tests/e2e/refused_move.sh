# Under a window manager that refuses every move a client asks for, a drag
# leaves the window where it is, and the program knows it: a click on the
# system-menu box where the window really is opens the menu there. A move
# handed to a manager that does not take it is called off.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

start
read -r x y _ _ < <(geometry)
before=$(white)
xdotool mousemove --window "$win" 130 150 mousedown 1 mousemove_relative 10 10 sleep 0.2 \
    mousemove_relative 110 70 sleep 0.2 mouseup 1
"$DESKTOP_PROBE" settle "$win" >/dev/null || fail "the program or the manager did not answer"
read -r x2 y2 _ _ < <(geometry)
[ "$x2 $y2" = "$x $y" ] || fail "the manager let the window move from $x, $y to $x2, $y2"
xdotool mousemove --window "$win" 12 12 click 1
within 100 menu_open "$before" || fail "no system menu at the window's place: $(white) white pixels, $before before"
# The first Escape closes the menu, the second leaves the menu bar.
xdotool key Escape Escape
within 100 eval '! menu_open "$before"' || fail "the system menu stayed open"

# Now the manager offers to move windows itself, but never gets round to it:
# once the button is up the program calls the move off, as EWMH asks.
"$DESKTOP_PROBE" supported _NET_SUPPORTED _NET_CLIENT_LIST _NET_SUPPORTING_WM_CHECK _NET_WM_MOVERESIZE
watch_requests
xdotool mousemove --window "$win" 130 150 mousedown 1 mousemove_relative 10 10
within 100 requested "^_NET_WM_MOVERESIZE $(printf 0x%x "$win") .* 8 1 1" || fail "no move handed over: $(cat "$requests")"
xdotool mouseup 1
within 100 requested "^_NET_WM_MOVERESIZE $(printf 0x%x "$win") 0 0 11 0 1" || fail "the move was not called off: $(cat "$requests")"
kill "$probe_pid"

keys alt+F4
wait_exit || fail "exit code $?"
echo ok
