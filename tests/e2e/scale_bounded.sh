# Xft.dpi 288 on a 1024 x 768 screen: a factor of 3 or 2 would leave the
# program less than 640 x 480, so it draws at 1 and fits the screen;
# HEAPDIAL_SCALE still has its way.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

resources "Xft.dpi:	288"
for factor in 1 2; do
    if [ "$factor" = 1 ]; then start; else HEAPDIAL_SCALE=2 start; fi
    read -r x y w h < <(geometry)
    [ "$w $h" = "$((262 * factor)) $((300 * factor))" ] || fail "at factor $factor the window is ${w}x$h"
    [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] || fail "at factor $factor the window at $x,$y runs off the screen"
    keys alt+F4
    wait_exit || fail "exit code $?"
done
echo ok
