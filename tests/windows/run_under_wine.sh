#!/bin/bash
# Runs a Windows program (a test) under Wine in a fresh prefix and exits
# with its exit status.
# Usage: run_under_wine.sh program.exe [arguments...]
set -u
program=${1:?usage: $0 program.exe [arguments...]}
shift
source "$(dirname "$0")/wine_env.sh"
wine_env_start || exit 1
"$wine" "$program" "$@"
