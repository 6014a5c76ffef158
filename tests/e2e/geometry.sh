# -geometry: the main window where and as large as the user said, the gauge
# fitted to that size, on any scale.
. "$(dirname "$0")/lib/heapdial.bash"

# Across the window, the middle of the percentage under the gauge: the black
# below the half-disc's baseline, the lowest long black line in its lower half.
label_middle() {
    local x y w h
    read -r x y w h < <(geometry)
    xwd -root -silent | convert xwd:- -crop "$((w - 16))x$((h / 2 - 8))+$((x + 8))+$((y + h / 2))" +repage txt:- |
        awk -F'[,: ]+' '
            /#000000/ { if (!($2 in lo) || $1 < lo[$2]) lo[$2] = $1; if ($1 > hi[$2]) hi[$2] = $1 }
            END {
                base = -1
                for (r in lo) if (hi[r] - lo[r] >= 40 && r + 0 > base) base = r + 0
                left = -1
                for (r in lo) if (r + 0 > base) {
                    if (left < 0 || lo[r] < left) left = lo[r]
                    if (hi[r] > right) right = hi[r]
                }
                print int((left + right) / 2) + 8
            }'
}

close_it() {
    keys alt+F4
    wait_exit || fail "exit code $?"
}

read -r sw sh < <(xwininfo -root | awk '/^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print w, h}')

start
read -r _ _ w0 h0 < <(geometry)
close_it

start -geometry +300+200
[ "$(geometry)" = "300 200 $w0 $h0" ] || fail "+300+200: at $(geometry), made $w0 x $h0"
xprop -id "$win" WM_NORMAL_HINTS | grep -q 'user specified location: 300, 200' || fail "no USPosition"
close_it

start -geometry 400x300-0-0
[ "$(geometry)" = "$((sw - 400)) $((sh - 300)) 400 300" ] || fail "400x300-0-0: at $(geometry) on $sw x $sh"
middle=$(label_middle)
[ $((middle - 200)) -ge -2 ] && [ $((middle - 200)) -le 2 ] || fail "the gauge is not fitted: its label is at $middle of 400"
screenshot "$XDG_CONFIG_HOME/geometry.png"
close_it

# The numbers are the screen's pixels, whatever the program's scale.
HEAPDIAL_SCALE=2 start -geometry 400x300+10-20
[ "$(geometry)" = "10 $((sh - 300 - 20)) 400 300" ] || fail "scaled: at $(geometry)"
close_it
echo ok
