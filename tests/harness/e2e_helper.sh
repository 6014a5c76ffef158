# The end-to-end helper ends the program on every way out of a test, with
# SIGKILL when SIGTERM does not do it: here the program ignores SIGTERM. $1
# is the project's root.
. "$(dirname "$0")/lib.bash"

# A program that ignores SIGTERM and says when it runs.
cat >"$work/stubborn" <<'PROGRAM'
#!/bin/sh
trap '' TERM
echo $$ >"$XDG_CONFIG_HOME/program.pid"
exec sleep 1000
PROGRAM
chmod +x "$work/stubborn"

# $1: how the test leaves; its exit code is $2. A test that is still there
# after its fail in a subshell waits until it is ended by SIGTERM.
check() {
    local way=$1 expected=$2 dir="$work/$1" t program status i test_pid
    mkdir "$dir"
    t="$dir/test.sh"
    cat >"$t" <<TEST
. "$root/tests/e2e/lib/heapdial.bash"
"\$HEAPDIAL" &
pid=\$!
for _ in \$(seq 100); do [ -e "\$XDG_CONFIG_HOME/program.pid" ] && break; sleep 0.05; done
case $way in
fail) fail "on purpose" ;;
fail_in_subshell) x=\$(fail "on purpose") ;;
end) exit 0 ;;
esac
touch "\$XDG_CONFIG_HOME/waiting"
while :; do sleep 0.1; done
TEST
    XDG_CONFIG_HOME=$dir bash "$t" "$work/stubborn" 2>"$dir/err" &
    test_pid=$!
    for i in $(seq 100); do
        [ -e "$dir/waiting" ] && break
        alive $test_pid || break
        sleep 0.05
    done
    program=$(cat "$dir/program.pid" 2>/dev/null)
    [ -n "$program" ] || { echo "FAIL $way: the program never ran" >&2; failed=1; kill -KILL $test_pid; return; }
    if [ "$way" = fail_in_subshell ]; then
        # Ended by the fail itself, before the test goes on.
        for i in $(seq 50); do
            alive "$program" || break
            sleep 0.1
        done
        alive "$program" && { echo "FAIL $way: the program outlived the fail" >&2; failed=1; }
    fi
    [ -e "$dir/waiting" ] && kill -TERM $test_pid
    for i in $(seq 100); do
        alive $test_pid || break
        sleep 0.1
    done
    alive $test_pid && { echo "FAIL $way: the test still runs" >&2; kill -KILL $test_pid; failed=1; }
    wait $test_pid
    status=$?
    [ $status = "$expected" ] || { echo "FAIL $way: exit code $status, not $expected" >&2; cat "$dir/err" >&2; failed=1; }
    alive "$program" && { echo "FAIL $way: the program outlived its test" >&2; kill -KILL "$program"; failed=1; }
}

check fail 1
check fail_in_subshell 143
check end 0
check signal 143
[ $failed = 0 ] && echo ok
exit $failed
