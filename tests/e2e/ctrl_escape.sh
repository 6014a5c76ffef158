# Ctrl+Esc is the system's key for the task list, not Escape: the caption and
# menu bar stay; Escape alone still hides them.
. "$(dirname "$0")/lib/heapdial.bash"
. "$(dirname "$0")/lib/desktop.bash"

start
caption=$(pixel 60 8)
[ "$caption" != C0C0C0 ] || fail "no caption to begin with"
keys ctrl+Escape
[ "$(pixel 60 8)" = "$caption" ] || fail "Ctrl+Esc changed the caption: $(pixel 60 8), was $caption"
# Had Ctrl+Esc hidden the caption late, Escape would bring it back.
keys Escape
within 100 eval '[ "$(pixel 60 8)" = C0C0C0 ]' || fail "Escape did not hide the caption"

keys alt+F4
wait_exit || fail "exit code $?"
echo ok
