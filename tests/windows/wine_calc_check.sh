#!/bin/bash
# mitoka-calc.exe under Wine gives the same output, byte for byte, and the
# same exit status as mitoka-calc on Linux, for each output mode, both
# encodings, input from a file and from standard input, and bad options.
#
# Usage: wine_calc_check.sh path/to/mitoka-calc path/to/mitoka-calc.exe
# Exits 77 (skipped) when Wine is missing.
set -u
linux_calc=${1:?usage: $0 path/to/mitoka-calc path/to/mitoka-calc.exe}
windows_calc=${2:?usage: $0 path/to/mitoka-calc path/to/mitoka-calc.exe}
linux_calc=$(realpath "$linux_calc")
windows_calc=$(realpath "$windows_calc")
source "$(dirname "$0")/wine_env.sh"
source "$(dirname "$0")/../../tools/check_helpers.sh"
wine_env_start || fail "Wine did not start"

cd "$wine_work"
# Rows of every kind, with every kind of line break.
printf '書き方例\r\n1200\r\n35 0\n\n  800\r700*3\r\n300+200\xe2\x80\xa81+2+3\xe2\x80\xa9ｱﾙﾌｧﾍﾞｯﾄ\r\n-500\r\n$FFFFFFFF\r\n700円+300\r\n2147483647' >utf8.txt
iconv -f UTF-8 -t CP932 <(printf '書き方例\r\n1200\r\n35 0\n\n  800\r700*3\r\n300+200\r\n700円+300\r\n') >cp932.txt

failures=0
# Runs both programs with the arguments after the input's name ("-" for
# standard input) and compares what they write and their exit status.
same() {
    local input=$1
    shift
    local name="$* < $input"
    "$linux_calc" "$@" <"$input" >linux.out 2>linux.err
    local linux_status=$?
    "$wine" "$windows_calc" "$@" <"$input" >windows.out 2>windows.err
    local windows_status=$?
    if [ "$linux_status" != "$windows_status" ]; then
        echo "FAIL: $name: exit status $windows_status on Windows, $linux_status on Linux"
        failures=$((failures + 1))
    elif ! cmp -s linux.out windows.out; then
        echo "FAIL: $name: output differs"
        diff <(od -c linux.out) <(od -c windows.out) | head -n 10
        failures=$((failures + 1))
    else
        echo "ok: $name (exit status $linux_status, $(wc -c <linux.out) bytes)"
    fi
}

same utf8.txt
same utf8.txt --json
same utf8.txt --column
same utf8.txt --join
same utf8.txt utf8.txt
same cp932.txt --encoding cp932
same cp932.txt --encoding=cp932 --json
same utf8.txt --version
same utf8.txt --help
same utf8.txt --no-such-option
same utf8.txt --encoding latin-1
same utf8.txt no-such-file.txt

[ "$failures" -eq 0 ] || fail "$failures differences"
