# Another client destroys the main window after a heap change: the session
# ends as when the X server goes away, the change is saved and the program
# exits with 0.
. "$(dirname "$0")/lib/heapdial.bash"

start
keys alt+s
keys u
[ "$(title)" = "Heapdial - User" ] || fail "title is '$(title)'"
xdotool windowclose "$win"
wait_exit || fail "exit code $?"
[ "$(grep -c = "$SETTINGS")" -eq 7 ] || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
