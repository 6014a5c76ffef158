# Xft.dpi 192 on a 2560 x 1600 screen doubles every pixel; minimised, the live
# gauge is published at 32 x 32 and at 64 x 64, its pixels made squares.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

[ "$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9x]*\) pixels.*/\1/p')" = 2560x1600 ] || fail "not a 2560 x 1600 screen"
resources "Xft.dpi:	192"
start
read -r _ _ w h < <(geometry)
[ "$w $h" = "524 600" ] || fail "the window is ${w}x$h, not twice 262 x 300"

# The icon's sizes, as "WxH" lines.
sizes() {
    xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g' | awk '{
        i = 1
        while (i < NF) { w = $i; h = $(i + 1); print w "x" h; i += 2 + w * h }
    }'
}
icon() { xprop -id "$win" -notype -f _NET_WM_ICON 32x _NET_WM_ICON; }
program_icon=$(icon)
xdotool windowminimize "$win"
within 100 eval '[ "$(icon)" != "$program_icon" ] && [ "$(sizes | tr "\n" " ")" = "32x32 64x64 " ]' ||
    fail "the minimised icon comes at $(sizes | tr '\n' ' ')"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
