# A display reached through the network (here the same server, as
# localhost:N) cannot read the program's memory: the window's pixels go
# through the connection, and no shared segment is made.
. "$(dirname "$0")/lib/heapdial.bash"

case $DISPLAY in
:*) DISPLAY=localhost$DISPLAY ;;
*) fail "DISPLAY $DISPLAY is not a local one to reach through TCP" ;;
esac
export DISPLAY
start
segments=$(awk -v p="$pid" 'NR > 1 && $5 == p' /proc/sysvipc/shm | wc -l)
[ "$segments" -eq 0 ] || fail "$segments shared segments over a network display"
# The client area's light grey, below the caption and the menu bar.
[ "$(pixel 10 60)" = C0C0C0 ] || fail "the window shows $(pixel 10 60) inside"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
