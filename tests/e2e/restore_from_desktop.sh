# Minimised from the system menu and restored by the desktop, the window is
# alive again at once: its menus open from the keyboard and from the
# system-menu box. GNOME's manager never unmaps a minimised window, so only
# WM_STATE tells.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

state() { xprop -id "$win" WM_STATE | sed -n 's/.*window state: //p'; }

start
before=$(white)
xdotool mousemove --window "$win" 12 12 click 1
within 100 menu_open "$before" || fail "no system menu: $(white) white pixels, $before before"
xdotool key n
within 100 eval '[ "$(state)" = Iconic ]' || fail "not minimised: $(state)"

xdotool windowactivate "$win"
within 100 eval '[ "$(state)" = Normal ]' || fail "not restored: $(state)"
keys alt+s
within 100 menu_open "$before" || fail "no Settings menu after the restore: $(white) white pixels, $before before"
xdotool key Escape Escape
within 100 eval '! menu_open "$before"' || fail "the Settings menu stayed open"
xdotool mousemove --window "$win" 12 12 click 1
within 100 menu_open "$before" || fail "no system menu after the restore: $(white) white pixels, $before before"
xdotool key Escape

keys alt+F4
wait_exit || fail "exit code $?"
echo ok
