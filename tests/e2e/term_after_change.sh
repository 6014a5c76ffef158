# SIGTERM after a heap change from the menu ends the session: exit code 0 and
# the seven keys in the file.
. "$(dirname "$0")/lib/heapdial.bash"

start
keys alt+s
keys u
[ "$(title)" = "Heapdial - User" ] || fail "title is '$(title)'"
kill -TERM "$pid"
wait_exit || fail "exit code $?"
[ "$(grep -c = "$SETTINGS")" -eq 7 ] || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
