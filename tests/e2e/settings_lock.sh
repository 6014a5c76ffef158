# Another process holds the settings lock (the settings folder): a close
# after a change waits a few seconds, gives the save up and says so; SIGTERM
# during that wait ends the program at once. Nothing is left in the folder.
. "$(dirname "$0")/lib/heapdial.bash"

# This shell holds the lock, on a descriptor of its own.
exec 9<"$XDG_CONFIG_HOME"
flock -n 9 || fail "could not take the lock"

# Waits up to $1 tenths of a second for the program to end; false if it runs on.
ends_within() {
    for _ in $(seq "$1"); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

start
keys alt+s
keys u
keys alt+F4
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close did not wait for the lock"
ends_within 60 || fail "the close still waits"
wait_exit || fail "exit code $?"
grep -qx "heapdial: cannot save $SETTINGS: Timed out waiting for the lock" "$XDG_CONFIG_HOME/stderr" ||
    fail "stderr: $(cat "$XDG_CONFIG_HOME/stderr")"

start
keys alt+s
keys g
keys alt+F4
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close did not wait for the lock"
kill -TERM "$pid"
ends_within 15 || fail "SIGTERM did not end the wait"
xdotool search --onlyvisible --name '^Heapdial - ' >/dev/null 2>&1 && fail "the window is still there"
wait_exit || fail "exit code $?"
grep -qx "heapdial: cannot save $SETTINGS: Interrupted waiting for the lock" "$XDG_CONFIG_HOME/stderr" ||
    fail "stderr: $(cat "$XDG_CONFIG_HOME/stderr")"

[ "$(ls -A "$XDG_CONFIG_HOME")" = stderr ] || fail "left in the folder: $(ls -A "$XDG_CONFIG_HOME")"
echo ok
