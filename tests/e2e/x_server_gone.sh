# The X server going away after a heap change from the menu: the settings
# are saved, and the program ends.
. "$(dirname "$0")/lib/heapdial.bash"

# The private desktop's own X server, which this test takes away.
xvfb=${HEAPDIAL_XVFB_PID:?"run under tools/with-x"}

start
keys alt+s
keys g
[ "$(title)" = "Heapdial - GDI" ] || fail "title is '$(title)'"
kill "$xvfb"
wait_exit || fail "exit code $?"
[ "$(grep -c = "$SETTINGS")" -eq 7 ] || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
