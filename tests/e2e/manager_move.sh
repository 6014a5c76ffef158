# A drag in the gauge is handed to the window manager (_NET_WM_MOVERESIZE)
# once the pointer moves: the manager moves the window, and the program knows
# where it put it, so its menus open there. A double click is no drag.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

start
watch_requests
read -r x y _ _ < <(geometry)
before=$(white)

# Twice in the same place: the caption goes and comes back, and nothing is
# asked of the manager.
xdotool mousemove --window "$win" 130 150 click --repeat 2 --delay 80 1
within 100 eval '[ "$(pixel 60 8)" = C0C0C0 ]' || fail "a double click did not hide the caption"
xdotool click --repeat 2 --delay 80 1
within 100 eval '[ "$(pixel 60 8)" != C0C0C0 ]' || fail "a double click did not bring the caption back"
requested '^_NET_WM_MOVERESIZE ' && fail "a double click was handed over as a move"

read -r px py < <(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
xdotool mousedown 1 mousemove $((px + 5)) $((py + 5))
within 100 requested "^_NET_WM_MOVERESIZE $(printf 0x%x "$win") $px $py 8 1 1" ||
    fail "no move handed to the manager: $(cat "$requests")"
# The manager takes the pointer when it gets to the request; from then on the
# window follows it.
moved() {
    xdotool mousemove $((px + 120 + (RANDOM % 2))) $((py + 80))
    read -r x2 y2 _ _ < <(geometry)
    [ "$x2 $y2" != "$x $y" ]
}
within 100 moved || fail "the manager did not move the window"
xdotool mousemove $((px + 120)) $((py + 80))
within 100 eval 'read -r x2 y2 _ _ < <(geometry); [ "$x2 $y2" = "$((x + 120)) $((y + 80))" ]' ||
    fail "moved from $x, $y to $x2, $y2, not by 120, 80"
xdotool mouseup 1

keys alt+s
within 100 menu_open "$before" || fail "no Settings menu over the moved window: $(white) white pixels, $before before"
xdotool key Escape Escape

keys alt+F4
wait_exit || fail "exit code $?"
kill "$probe_pid"
echo ok
