# tools/with-x ended by a signal: the command, what the command started, the
# X server and the window manager are gone, and so is the private folder,
# also when the command ignores SIGTERM. Likewise for what a command that
# ended left running. $1 is the project's root.
. "$(dirname "$0")/lib.bash"

# What the command does on the private desktop: writes down its folder and
# the processes there, starts a child, and waits. "ignore" makes both ignore
# SIGTERM; "leave" ends at once and leaves the child running.
command_text='
    [ "$2" = ignore ] && trap "" TERM
    sleep 1000 &
    echo "$! $$ $XDG_CONFIG_HOME" >"$1/started.tmp"
    ps -o pid= --ppid $PPID | grep -v -w $$ >>"$1/started.tmp"
    mv "$1/started.tmp" "$1/started"
    [ "$2" = leave ] && exit 0
    while :; do sleep 0.1; done'

# $1: the signal sent to with-x, none for a command that ends by itself;
# $2: what the command does.
check() {
    local sig=$1 how=$2 dir="$work/$1.$2" w i child cmd config desktop status
    mkdir "$dir"
    # Started from a script, with-x would ignore SIGINT.
    env --default-signal=INT sh "$root/tools/with-x" sh -c "$command_text" sh "$dir" "$how" >"$dir/log" 2>&1 &
    w=$!
    for i in $(seq 200); do
        [ -e "$dir/started" ] && break
        sleep 0.05
    done
    [ -e "$dir/started" ] || { echo "FAIL $sig $how: the command did not start" >&2; failed=1; kill -KILL $w; return; }
    read -r child cmd config <"$dir/started"
    # The desktop: with-x's own children, the command aside.
    desktop=$(tail -n +2 "$dir/started")
    [ -n "$desktop" ] || { echo "FAIL $sig $how: no X server or manager found" >&2; failed=1; }
    [ "$sig" != none ] && kill -s "$sig" $w
    for i in $(seq 100); do
        alive $w || break
        sleep 0.1
    done
    alive $w && { echo "FAIL $sig $how: with-x still runs" >&2; failed=1; kill -KILL $w; }
    wait $w
    status=$?
    for i in $(seq 50); do
        gone=1
        for p in $child $cmd $desktop; do alive "$p" && gone=0; done
        [ $gone = 1 ] && break
        sleep 0.1
    done
    for p in $child $cmd $desktop; do
        alive "$p" && { echo "FAIL $sig $how: $(ps -o comm= -p "$p") still runs" >&2; failed=1; kill -KILL "$p"; }
    done
    [ -e "$(dirname "$config")" ] && { echo "FAIL $sig $how: the private folder is left" >&2; failed=1; }
    case $sig in
    TERM) expected=143 ;;
    INT) expected=130 ;;
    HUP) expected=129 ;;
    none) expected=0 ;;
    esac
    [ $status = $expected ] || { echo "FAIL $sig $how: exit code $status, not $expected" >&2; cat "$dir/log" >&2; failed=1; }
}

check TERM wait
check TERM ignore
check INT wait
check HUP ignore
check none leave
[ $failed = 0 ] && echo ok
exit $failed
