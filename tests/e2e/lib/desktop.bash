# Helpers for the tests of what the window manager and task bar see: waits
# that end as soon as their condition holds, and reads of EWMH's view.
# Sourced after heapdial.bash.

# Runs the command until it succeeds, up to $1 tenths of a second.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The main window of the instance with process id $1, once it is shown.
window_of() {
    local id
    id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Heapdial - ' 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# The windows a task bar lists: the manager's clients, but for those that
# ask to be left out (EWMH).
taskbar() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR || printf '%d\n' "$id"
    done
}

# How many white pixels the window's rectangle shows: an open menu is a
# large white area over the grey gauge.
white() { count_colour FFFFFF; }

# True while a menu is open over the window: $1 more white pixels than
# it had with none open.
menu_open() { [ "$(white)" -gt $(($1 + 8000)) ]; }

# Starts watching the requests clients send the manager (desktop_probe);
# they go to $requests, a line each.
watch_requests() {
    requests="$XDG_CONFIG_HOME/requests"
    requests_seen=0
    "$DESKTOP_PROBE" requests "$requests" &
    probe_pid=$!
    owns "$probe_pid"
    within 50 test -e "$requests" || fail "the probe did not start"
}

# From now on only the requests still to come count.
new_requests() { requests_seen=$(wc -l <"$requests"); }

# Whether a request since new_requests matches the pattern.
requested() { tail -n +$((requests_seen + 1)) "$requests" | grep -q -- "$1"; }

# Sets the X server's resources (xrdb's RESOURCE_MANAGER) to $1.
resources() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$1"; }
