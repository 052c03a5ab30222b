#!/bin/bash
# mitoka.exe's 「計算」 beside a paste of the same list, under Wine on Xvfb,
# all in one Wine session (see window_timing.cpp). For ./bench.
# Usage: wine_bench.sh path/to/mitoka.exe path/to/window_timing.exe RUNS ROWS...
# Prints one line a row count: "ROWS PASTE_MS CALCULATE_MS AGAIN_MS".
set -u
mitoka=${1:?usage: $0 mitoka.exe window_timing.exe RUNS ROWS...}
timing=${2:?usage: $0 mitoka.exe window_timing.exe RUNS ROWS...}
runs=${3:?usage: $0 mitoka.exe window_timing.exe RUNS ROWS...}
shift 3
source "$(dirname "$0")/../../tests/windows/wine_env.sh"
source "$(dirname "$0")/../../tools/check_helpers.sh"

xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wine_env_cleanup
}
trap cleanup EXIT

wine_env_start || fail "Wine did not start"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$wine_work/display" 2>"$wine_work/xvfb.log" &
xvfb_pid=$!
wait_for 20 test -s "$wine_work/display" || fail "Xvfb did not start: $(cat "$wine_work/xvfb.log")"
export DISPLAY=":$(head -n1 "$wine_work/display")"
"$wine" "$mitoka" >"$wine_work/mitoka.log" 2>&1 &
app_pid=$!
for rows in "$@"; do
    result=$("$wine" "$timing" "$rows" "$runs" 2>"$wine_work/timing.log") ||
        fail "window_timing failed: $(cat "$wine_work/timing.log")"
    echo "$rows $(awk '{ print $2 }' <<<"$result" | paste -sd' ')"
done
