# Sourced by the packaging checks: a scratch folder $work, removed on exit,
# and fail, which reports a fault and counts it in $failures, so that a
# check names every fault it finds before it exits with
# $((failures > 0)).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
