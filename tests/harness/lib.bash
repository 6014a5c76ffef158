# What the harness tests share: the project's root ($1), a work folder of
# their own, and the check for a process still running. Sourced by each.
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Running, not a zombie nor gone.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}
