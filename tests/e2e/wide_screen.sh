# A screen 65535 pixels wide is more than 16-bit coordinates reach: the
# program sees the part they reach, its window opens there at its full size,
# and a dialog opens centred over it. (Under mutter: openbox squeezes windows
# on so wide a screen.)
. "$(dirname "$0")/lib/heapdial.bash"

[ "$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9x]*\) pixels.*/\1/p')" = 65535x480 ] || fail "not a 65535 x 480 screen"
start
main=$win
read -r x y w h < <(geometry)
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$w $h" = "262 300" ] && [ $((x + w)) -le 32767 ] ||
    fail "the window is at $x,$y ${w}x$h"
keys alt+s a
win=$(wait_window "Alarm Settings") || fail "no Alarm Settings"
read -r dx dy dw dh < <(geometry)
cx=$((x + w / 2 - dx - dw / 2))
[ "$dx" -ge 0 ] && [ "$dy" -ge 0 ] && [ "${cx#-}" -le 1 ] ||
    fail "the dialog at $dx,$dy ${dw}x$dh is not centred over the window at $x,$y ${w}x$h"
keys Escape
win=$main
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
