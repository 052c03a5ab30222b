#!/usr/bin/env bash
# Every ctest name is at most 120 characters, the same on every listing and
# starts with the prefix of its program, so that the output stays readable,
# results can be compared run by run and `ctest -R '^core\.'` picks a program.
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
prefixes='core|frontend|codec|reports|tables|cli|app|adversarial|regression|packaging|windows|web|tests'
unprefixed=$(grep -vE "^($prefixes)\." <<<"$first")
[ -z "$unprefixed" ] || { echo "FAIL: names without a program's prefix ($prefixes):"; echo "$unprefixed"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: the names differ between two listings"; diff <(echo "$first") <(echo "$second"); exit 1; }
echo "$(wc -l <<<"$first") names, the longest $(awk '{ print length($0) }' <<<"$first" | sort -n | tail -1) characters"
