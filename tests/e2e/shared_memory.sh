# The window's pixels in shared memory leave no segment behind, however the
# program ends: closed, told to end the session, killed, crashed, or cut off
# by the X server going away.
. "$(dirname "$0")/lib/heapdial.bash"

xvfb=${HEAPDIAL_XVFB_PID:?"run under tools/with-x"}

# The segments process $1 made: "marked" counts those marked for removal.
segments() { awk -v p="$1" 'NR > 1 && $5 == p' /proc/sysvipc/shm | wc -l; }
marked() { awk -v p="$1" 'NR > 1 && $5 == p && $3 + 0 >= 1000' /proc/sysvipc/shm | wc -l; }

# The server lets go of a client's segments once it sees the client go.
none_left() {
    for _ in $(seq 50); do
        [ "$(segments "$1")" -eq 0 ] && return 0
        sleep 0.1
    done
    return 1
}

for way in close term kill segv server; do
    start
    ran=$pid
    n=$(segments "$ran")
    [ "$n" -ge 1 ] || fail "$way: no shared segment for the window"
    [ "$(marked "$ran")" -eq "$n" ] || fail "$way: a segment not marked for removal"
    case $way in
    close) keys alt+F4 ;;
    term) kill -TERM "$ran" ;;
    kill) kill -KILL "$ran" ;;
    segv) kill -SEGV "$ran" ;;
    server) kill "$xvfb" ;;
    esac
    wait_exit
    none_left "$ran" || fail "$way: $(segments "$ran") segments left"
done
echo ok
