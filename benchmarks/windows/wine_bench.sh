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
# The window checks' desktop: Wine, Xvfb, openbox and mitoka.exe on it. The
# timing reads no clipboard, so it needs none of the checks' helpers.
helpers=
source "$(dirname "$0")/../../tests/windows/wine_desktop.sh"
start_mitoka
for rows in "$@"; do
    result=$("$wine" "$timing" "$rows" "$runs" 2>"$wine_work/timing.log") ||
        fail "window_timing failed: $(cat "$wine_work/timing.log")"
    echo "$rows $(awk '{ print $2 }' <<<"$result" | paste -sd' ')"
done
