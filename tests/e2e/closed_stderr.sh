# Started with standard error closed, the program still runs: the warning
# about a bad HEAPDIAL_SCALE goes nowhere, not into the X connection.
. "$(dirname "$0")/lib/heapdial.bash"

# Descriptors above the standard three on /dev/null.
nulls() { find "/proc/$1/fd" -mindepth 1 ! -name 0 ! -name 1 ! -name 2 -lname /dev/null | wc -l; }

# A twin started the same way shows what was handed down.
sleep 60 2>&- &
twin=$!
owns "$twin"
HEAPDIAL_SCALE=bad "$HEAPDIAL" 2>&- &
pid=$!
win=$(wait_window 'Heapdial - System') || fail "no window"
[ "$(readlink "/proc/$pid/fd/2")" = /dev/null ] || fail "standard error is $(readlink "/proc/$pid/fd/2")"
# Only the closed one was opened.
[ "$(nulls $pid)" -eq "$(nulls $twin)" ] || fail "$(nulls $pid) descriptors on /dev/null, $(nulls $twin) handed down"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
