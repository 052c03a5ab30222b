# Helpers of the check scripts that drive a window. Sourced, not run.

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to $1 seconds (in tenths) until the command after it succeeds.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    local i
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
