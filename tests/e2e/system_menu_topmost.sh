# Always on Top chosen from the system menu, opened from its box with the
# mouse: the window is above others, and the choice is saved at close.
. "$(dirname "$0")/lib/heapdial.bash"

start
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "above before the choice"
# The system-menu box is the caption's left end.
xdotool mousemove --window "$win" 12 12 click 1
sleep 0.5
screenshot "$XDG_CONFIG_HOME/system_menu.png"
xdotool key t
sleep 0.5
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "not above: $(xprop -id "$win" _NET_WM_STATE)"

keys alt+F4
wait_exit || fail "exit code $?"
grep -qx 'Always On Top=1' "$SETTINGS" || fail "settings file: $(cat "$SETTINGS" 2>/dev/null)"
echo ok
