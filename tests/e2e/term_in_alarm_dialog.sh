# SIGTERM while the alarm dialog holds an edit nobody confirmed: the file
# gets the threshold Cancel would restore, not the edit.
. "$(dirname "$0")/lib/heapdial.bash"

start
main=$win
keys alt+s g
keys alt+s a
win=$(wait_window "Alarm Settings") || fail "no Alarm Settings dialog"
keys alt+t End
kill -TERM "$pid"
wait_exit || fail "exit code $?"
grep -qx "Threshold=10" "$SETTINGS" || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
