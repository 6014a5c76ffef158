# Another client resizes the window to 32767 x 32767: the window stays within
# the screen and a frame, the program keeps running in a few tens of
# megabytes at its peak, and still closes as it should.
. "$(dirname "$0")/lib/heapdial.bash"

start
read -r _ _ screen_w screen_h < <(xwininfo -root | awk '/^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print 0, 0, w, h}')
# Too wide, too tall, and both.
for size in "32767 300" "300 32767" "32767 32767"; do
    xdotool windowsize "$win" $size
    sleep 1.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    read -r _ _ w h < <(geometry)
    # The frame is a few pixels a side.
    [ "$w" -le $((screen_w + 16)) ] && [ "$h" -le $((screen_h + 16)) ] || fail "asked $size, the window is $w x $h"
done
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
[ "$peak" -lt 65536 ] || fail "peak memory ${peak} kB"

keys alt+F4
wait_exit || fail "exit code $?"
echo "ok: $w x $h, peak ${peak} kB"
