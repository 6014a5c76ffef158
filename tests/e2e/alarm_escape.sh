# Escape in the alarm dialog puts the threshold back: after a heap choice
# (so the file is written) the file keeps the threshold of before.
. "$(dirname "$0")/lib/heapdial.bash"

start
main=$win
keys alt+s a
win=$(wait_window "Alarm Settings") || fail "no Alarm Settings dialog"
keys alt+t End Escape
win=$main
wait_gone "Alarm Settings" || fail "the dialog did not close with Escape"
keys alt+s s

keys alt+F4
wait_exit || fail "exit code $?"
grep -qx "Threshold=10" "$SETTINGS" || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
