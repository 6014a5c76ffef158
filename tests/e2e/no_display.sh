# Without an X display the program says so, naming DISPLAY, and exits 1.
. "$(dirname "$0")/lib/heapdial.bash"

env -u DISPLAY "$HEAPDIAL" 2>"$XDG_CONFIG_HOME/stderr"
code=$?
[ $code -eq 1 ] || fail "exit code $code"
grep -q DISPLAY "$XDG_CONFIG_HOME/stderr" || fail "said: $(cat "$XDG_CONFIG_HOME/stderr")"
echo ok
