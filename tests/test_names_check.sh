#!/usr/bin/env bash
# Every ctest name is at most 120 characters and the same on every listing,
# so that the output stays readable and results can be compared run by run.
#   test_names_check.sh CTEST BUILD_DIR
set -uo pipefail
ctest=$1
build=$2
list() { "$ctest" --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: //p'; }
first=$(list) || { echo "FAIL: ctest -N"; exit 1; }
second=$(list) || { echo "FAIL: ctest -N"; exit 1; }
[ -n "$first" ] || { echo "FAIL: no tests listed"; exit 1; }
long=$(awk 'length($0) > 120' <<<"$first")
[ -z "$long" ] || { echo "FAIL: names longer than 120 characters:"; echo "$long"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: the names differ between two listings"; diff <(echo "$first") <(echo "$second"); exit 1; }
echo "$(wc -l <<<"$first") names, the longest $(awk '{ print length($0) }' <<<"$first" | sort -n | tail -1) characters"
