# A command line that is not a heap's word: the message box, dismissed with
# Enter, then the window watching System.
. "$(dirname "$0")/lib/heapdial.bash"

"$HEAPDIAL" "GDI " &
pid=$!
box=
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^Heapdial$' 2>/dev/null | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box"
screenshot "$XDG_CONFIG_HOME/message_box.png"
xdotool search --onlyvisible --name '^Heapdial - ' >/dev/null 2>&1 && fail "main window shown before the box was answered"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return

for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Heapdial - ' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || fail "no main window after the box"
sleep 0.3
[ "$(title)" = "Heapdial - System" ] || fail "title is '$(title)'"

keys alt+F4
wait_exit || fail "exit code $?"
[ ! -e "$SETTINGS" ] || fail "settings written"
echo ok
