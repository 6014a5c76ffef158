# Ten instances, each started with settings of its own and each changed,
# closed at once: the file ends as one of them wrote it, all seven values
# from that one, with the rest of the file kept.
. "$(dirname "$0")/lib/heapdial.bash"

out=$(mktemp -d)
at_exit 'for p in "${pids[@]}"; do end_process "$p"; done; rm -rf "$out"'

# The file instance $1 starts from, and leaves when its save is the last.
settings_of() {
    printf '; kept by hand\n[Other]\nKey=value\n\n[Heapdial]\n'
    printf 'Always On Top=%d\nThreshold=%d\nBeep Enabled=%d\nFlash Enabled=%d\n' \
        $(($1 % 2)) $((10 + $1)) $(($1 / 2 % 2)) $(($1 / 4 % 2))
    printf 'System Color=%06X\nGDI Color=%06X\nUser Color=%06X\n' $((0x010101 * $1)) $((0x020202 * $1)) $((0x030303 * $1))
    printf '\n[After]\nx=y\n'
}

pids=()
wins=()
: >"$out/seen"
for i in $(seq 0 9); do
    settings_of "$i" >"$SETTINGS"
    "$HEAPDIAL" 2>"$out/stderr.$i" &
    pids+=($!)
    # Its window is the one not seen before, once it has read the file and
    # shown itself.
    w=
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name '^Heapdial - ' 2>/dev/null | grep -v -x -F -f "$out/seen" | head -n 1)
        [ -n "$w" ] && xprop -id "$w" WM_STATE 2>/dev/null | grep -q Normal && break
        w=
        sleep 0.1
    done
    [ -n "$w" ] || fail "instance $i showed no window"
    wins+=("$w")
    echo "$w" >>"$out/seen"
done
sleep 0.3

# Choosing a figure counts as a change.
for i in $(seq 0 9); do
    win=${wins[$i]}
    keys alt+s
    keys u
    [ "$(title)" = "Heapdial - User" ] || fail "instance $i: title is '$(title)'"
done

closers=()
for w in "${wins[@]}"; do
    wmctrl -i -c "$w" &
    closers+=($!)
done
wait "${closers[@]}"
for i in $(seq 0 9); do
    pid=${pids[$i]}
    wait_exit || fail "instance $i: exit code $?"
done

text=$(cat "$SETTINGS")
for i in $(seq 0 9); do
    [ "$text" = "$(settings_of "$i")" ] && { echo "ok: the file as instance $i wrote it"; exit 0; }
done
fail "the file is no instance's: $text"
