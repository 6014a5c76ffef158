# Each dialog opened from the menu by keyboard and closed by keyboard; the
# program's two dialogs show mostly their light grey background.
. "$(dirname "$0")/lib/heapdial.bash"

start
main=$win

# Over half of the window $1 in light grey (C0C0C0), read from a screenshot.
mostly_grey() {
    local x y w h grey
    win=$1
    read -r x y w h < <(geometry)
    grey=$(count_colour C0C0C0)
    win=$main
    [ $((grey * 2)) -gt $((w * h)) ] || fail "$2: $grey grey pixels of $((w * h))"
}

# $1 the keys on the main window, $2 the dialog's title, $3 the key that closes
# it, $4 "grey" for a dialog of the program's own.
open_and_close() {
    win=$main
    keys $1
    dlg=$(wait_window "$2") || fail "no '$2' dialog after $1"
    [ "${4:-}" = grey ] && mostly_grey "$dlg" "$2"
    win=$dlg
    keys "$3"
    win=$main
    wait_gone "$2" || fail "'$2' still open after $3"
}

open_and_close "alt+s a" "Alarm Settings" Escape grey
open_and_close "alt+h a" "About..." Return grey
open_and_close "alt+s c" "Color" Escape

keys alt+F4
wait_exit || fail "exit code $?"
[ -e "$SETTINGS" ] && fail "settings written without a change: $(cat "$SETTINGS")"
echo ok
