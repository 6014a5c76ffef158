# Helpers for the end-to-end tests: start the program, find its window, read
# the screen. Sourced by each test; HEAPDIAL is the program under test.
set -u

HEAPDIAL=$(realpath "$1")
SETTINGS="$XDG_CONFIG_HOME/heapdial.ini"
pid=
win=
# Processes of the test's that must not outlive it, besides $pid, and what
# else it leaves to do on its way out (owns, at_exit).
owned=()
exit_actions=()

# Running, not a zombie nor gone.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}

# SIGTERM, then SIGKILL once a short grace is over: a build that ignores
# SIGTERM must not outlive its test.
end_process() {
    kill -TERM "$1" 2>/dev/null || return 0
    for _ in $(seq 20); do
        alive "$1" || return 0
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
}

owns() { owned+=("$@"); }
at_exit() { exit_actions+=("$1"); }

# Every way out of the test passes here: the end of the script, exit, fail,
# and the signals that end it.
finish() {
    local p action ending=($pid "${owned[@]}") actions=("${exit_actions[@]}")
    pid=
    owned=()
    exit_actions=()
    for p in "${ending[@]}"; do end_process "$p"; done
    for action in "${actions[@]}"; do eval "$action"; done
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    # Also from a subshell, which runs no EXIT trap.
    finish
    exit 1
}

# Starts the program with the given arguments and waits for its main window
# to be on the screen, managed by the window manager.
start() {
    "$HEAPDIAL" "$@" 2>"$XDG_CONFIG_HOME/stderr" &
    pid=$!
    owns "$pid"
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name '^Heapdial - ' 2>/dev/null | head -n 1)
        if [ -n "$win" ] && xprop -id "$win" WM_STATE 2>/dev/null | grep -q Normal; then
            sleep 0.3
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program exited before showing its window"
        sleep 0.1
    done
    fail "no main window appeared"
}

# Waits for the program to end; its exit code.
wait_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not exit"
    wait "$pid"
    local code=$?
    pid=
    return $code
}

title() { xprop -id "$win" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# Where the window is: "x y width height" on the root.
geometry() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                               /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

# The colour on the screen at (x, y) of the window, as RRGGBB.
pixel() {
    local x y w h
    read -r x y w h < <(geometry)
    xwd -root -silent | convert xwd:- -format "%[hex:p{$((x + $1)),$((y + $2))}]" info: | cut -c1-6
}

screenshot() { xwd -root -silent | convert xwd:- "png:$1"; }

# Gives the window the keyboard, then types the keys.
keys() {
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    sleep 0.2
    xdotool key --clearmodifiers "$@"
    sleep 0.5
}

# How many pixels of the window are of colour RRGGBB.
count_colour() {
    local x y w h
    read -r x y w h < <(geometry)
    xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info: |
        awk -v c="#$1" 'toupper($0) ~ c {n += $1} END {print n + 0}'
}

# Waits for a visible window titled exactly $1; prints its id.
wait_window() {
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until no visible window is titled exactly $1.
wait_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
