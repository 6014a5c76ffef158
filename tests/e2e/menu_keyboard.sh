# A heap chosen from the menu bar by keyboard, then Alt+F4: the title follows
# and all seven keys are written, none of them the heap.
. "$(dirname "$0")/lib/heapdial.bash"

start
keys alt+s
keys g
[ "$(title)" = "Heapdial - GDI" ] || fail "title is '$(title)'"
green=$(count_colour 00FF00)
[ "$green" -gt 3000 ] || fail "the GDI gauge is not green: $green green pixels"

keys alt+F4
wait_exit || fail "exit code $?"
expected=$(printf '[Heapdial]\nAlways On Top=0\nThreshold=10\nBeep Enabled=1\nFlash Enabled=0\nSystem Color=0000FF\nGDI Color=00FF00\nUser Color=FF0000')
[ "$(cat "$SETTINGS")" = "$expected" ] || fail "settings file: $(cat "$SETTINGS")"
echo ok
