# `heapdial gdi` watches the GDI heap, in its colour, and closing it writes
# nothing: the command line is not a setting.
. "$(dirname "$0")/lib/heapdial.bash"

start gdi
[ "$(title)" = "Heapdial - GDI" ] || fail "title is '$(title)'"
green=$(count_colour 00FF00)
[ "$green" -gt 3000 ] || fail "the GDI gauge is not green: $green green pixels"
[ "$(count_colour FF0000)" -eq 0 ] || fail "red pixels on the GDI gauge"
[ ! -s "$XDG_CONFIG_HOME/stderr" ] || fail "said: $(cat "$XDG_CONFIG_HOME/stderr")"

keys alt+F4
wait_exit || fail "exit code $?"
[ ! -e "$SETTINGS" ] || fail "closing after starting with gdi wrote the settings"
echo ok
