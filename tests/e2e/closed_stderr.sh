# Started with standard error closed, the program still runs: the warning
# about a bad HEAPDIAL_SCALE goes nowhere, not into the X connection.
. "$(dirname "$0")/lib/heapdial.bash"

HEAPDIAL_SCALE=bad "$HEAPDIAL" 2>&- &
pid=$!
win=$(wait_window 'Heapdial - System') || fail "no window"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
