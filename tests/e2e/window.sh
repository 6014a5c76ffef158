# The program on a desktop: its title, its gauge, Escape hiding the caption,
# and Alt+F4 closing it without writing settings that did not change.
. "$(dirname "$0")/lib/heapdial.bash"

start
[ "$(title)" = "Heapdial - System" ] || fail "title is '$(title)'"
screenshot "$XDG_CONFIG_HOME/window.png"
# The wedge is at least a sixth of a half-disc of radius about 120.
red=$(count_colour FF0000)
[ "$red" -gt 3000 ] || fail "the System gauge is not red: $red red pixels"

caption=$(pixel 60 8)
menu=$(pixel 200 28)
read -r _ _ w h < <(geometry)
keys Escape
screenshot "$XDG_CONFIG_HOME/bare.png"
# Where the caption and menu bar were, the client area's grey now shows.
[ "$(pixel 60 8)" = "C0C0C0" ] || fail "caption still shown: $(pixel 60 8) (was $caption)"
[ "$(pixel 200 28)" = "C0C0C0" ] || fail "menu bar still shown: $(pixel 200 28) (was $menu)"
read -r _ _ w2 h2 < <(geometry)
[ "$w $h" = "$w2 $h2" ] || fail "outer size changed from $w x $h to $w2 x $h2"

keys alt+F4
wait_exit || fail "exit code $?"
[ ! -e "$SETTINGS" ] || fail "a settings file was written without a change"
echo ok
