# The X server going away after a heap change from the menu: the settings
# are saved, and the program ends. Runs on an X server of its own, to kill it.
. "$(dirname "$0")/lib/heapdial.bash"

fifo="$XDG_CONFIG_HOME/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb $wm 2>/dev/null' EXIT
read -r number <"$fifo" || fail "no X server"
export DISPLAY=":$number"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

start
keys alt+s
keys g
[ "$(title)" = "Heapdial - GDI" ] || fail "title is '$(title)'"
kill "$xvfb"
wait_exit || fail "exit code $?"
kill "$wm" 2>/dev/null
[ "$(grep -c = "$SETTINGS")" -eq 7 ] || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
