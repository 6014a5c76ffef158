# A stored Always On Top=1 puts the window above others from the start, and
# closing without a change leaves the file as it was.
. "$(dirname "$0")/lib/heapdial.bash"

printf '[Heapdial]\nAlways On Top=1\nThreshold=20\n' >"$SETTINGS"
cp "$SETTINGS" "$XDG_CONFIG_HOME/seeded"
start
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "not above: $(xprop -id "$win" _NET_WM_STATE)"

keys alt+F4
wait_exit || fail "exit code $?"
cmp -s "$SETTINGS" "$XDG_CONFIG_HOME/seeded" || fail "the settings file changed: $(cat "$SETTINGS")"
echo ok
