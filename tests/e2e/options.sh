# The loader's own options: --help and --version answer without a display,
# a missing value or a bad geometry is one line and exit 2 with nothing
# started, -display names the display, and what is left is the program's.
. "$(dirname "$0")/lib/heapdial.bash"

out=$XDG_CONFIG_HOME/out err=$XDG_CONFIG_HOME/err

env -u DISPLAY "$HEAPDIAL" --help >"$out" 2>"$err" || fail "--help: exit code $?"
[ ! -s "$err" ] || fail "--help wrote on stderr: $(cat "$err")"
for text in -display -geometry --help --version gdi user HEAPDIAL_SCALE Xft.dpi heapdial.ini; do
    grep -qF -- "$text" "$out" || fail "--help does not mention $text"
done

env -u DISPLAY "$HEAPDIAL" gdi --version >"$out" 2>"$err" || fail "--version: exit code $?"
[ "$(cat "$out")" = "heapdial 2.1" ] || fail "--version said: $(cat "$out")"
[ ! -s "$err" ] || fail "--version wrote on stderr: $(cat "$err")"

# Each: the arguments, then what the line must name.
while IFS='|' read -r args named; do
    eval "set -- $args"
    env -u DISPLAY "$HEAPDIAL" "$@" >"$out" 2>"$err"
    code=$?
    [ $code -eq 2 ] || fail "$args: exit code $code"
    [ ! -s "$out" ] || fail "$args: wrote on stdout"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$args: said $(cat "$err")"
    grep -qF -- "$named" "$err" || fail "$args: the line does not name $named: $(cat "$err")"
    grep -qF "Try 'heapdial --help'." "$err" || fail "$args: no hint: $(cat "$err")"
done <<'CASES'
-geometry|-geometry
gdi -display|-display
-geometry 400x|400x
-geometry ''|-geometry
-geometry +10+20junk|+10+20junk
-geometry 400x300 -geometry 400x300+|400x300+
CASES

# The display named by -display alone, and the rest of the line the
# program's own: /GDI is not a word it knows.
env -u DISPLAY "$HEAPDIAL" -display "$DISPLAY" /GDI 2>"$err" &
pid=$!
box=$(wait_window Heapdial) || fail "no message box: $(cat "$err")"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
win=$(wait_window 'Heapdial - System') || fail "no main window after the box"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
