# Under a file size limit of nothing, saving the settings fails as a write
# fails; the program is not killed by SIGXFSZ and closes with 0.
. "$(dirname "$0")/lib/heapdial.bash"

(ulimit -f 0 && exec "$HEAPDIAL" 2>"$XDG_CONFIG_HOME/stderr") &
pid=$!
win=$(wait_window 'Heapdial - System') || fail "no window"
# Choosing a figure is a change, so closing saves.
keys alt+s g
[ "$(title)" = "Heapdial - GDI" ] || fail "the change did not take: $(title)"
keys alt+F4
wait_exit || fail "exit code $?"
echo ok
