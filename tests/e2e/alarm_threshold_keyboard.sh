# The alarm threshold set to 99 from the keyboard and kept with OK: the
# label's mnemonic reaches the scroll bar, End takes it to 99, Enter is OK.
. "$(dirname "$0")/lib/heapdial.bash"

start
main=$win
keys alt+s a
win=$(wait_window "Alarm Settings") || fail "no Alarm Settings dialog"
keys alt+t End Return
win=$main
wait_gone "Alarm Settings" || fail "the dialog did not close with Enter"

keys alt+F4
wait_exit || fail "exit code $?"
grep -qx "Threshold=99" "$SETTINGS" || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
