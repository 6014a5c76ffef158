# Under `ulimit -f 0` a change cannot be saved: the close still ends the
# program with 0, the old file stays, no temporary file is left, and the
# reason is on standard error.
. "$(dirname "$0")/lib/heapdial.bash"

out=$(mktemp -d)
at_exit 'rm -rf "$out"'
printf '[Heapdial]\nThreshold=20\n' >"$SETTINGS"

# Standard error goes through a pipe: a file could not grow either.
(ulimit -f 0 && exec "$HEAPDIAL") 2> >(cat >"$out/stderr") &
pid=$!
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Heapdial - ' 2>/dev/null | head -n 1)
    [ -n "$win" ] && xprop -id "$win" WM_STATE 2>/dev/null | grep -q Normal && break
    win=
    kill -0 "$pid" 2>/dev/null || fail "the program exited before showing its window"
    sleep 0.1
done
[ -n "$win" ] || fail "no main window appeared"
sleep 0.3

keys alt+s
keys u
keys alt+F4
wait_exit || fail "exit code $?"
[ "$(cat "$SETTINGS")" = "$(printf '[Heapdial]\nThreshold=20')" ] || fail "settings file: $(cat "$SETTINGS")"
[ "$(ls -A "$XDG_CONFIG_HOME")" = heapdial.ini ] || fail "left in the folder: $(ls -A "$XDG_CONFIG_HOME")"
sleep 0.2
grep -qx "heapdial: cannot save $SETTINGS: File too large" "$out/stderr" || fail "stderr: $(cat "$out/stderr")"
echo ok
