#!/usr/bin/env bash
# The Japanese guide as the Windows zip carries it: the conversion of
# packaging/windows/guide_text.cmake on a table of small texts (line breaks
# of every kind, a byte order mark, characters that CMake treats specially),
# then on the guide itself, which must come out as Notepad opens it.
#   windows_guide.sh CMAKE GUIDE_TEXT_SCRIPT GUIDE
set -uo pipefail
cmake=$1 script=$2 guide=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/notepad_text.sh"

source "$here/checks.sh"
convert() { "$cmake" -DGUIDE="$1" -DTEXT="$2" -P "$script"; }

# input | output after the byte order mark, both as printf formats.
cases=(
    'a\nb\n|a\r\nb\r\n'
    'a\r\nb\r\n|a\r\nb\r\n'
    'a\rb\r|a\r\nb\r\n'
    'a\r\nb\nc\rd\n|a\r\nb\r\nc\r\nd\r\n'
    'a\nb|a\r\nb\r\n'
    'a\n\n\nb\n|a\r\n\r\n\r\nb\r\n'
    '\r\n\n|\r\n\r\n'
    '|'
    '\xef\xbb\xbfa\n|a\r\n'
    'x\xef\xbb\xbfy\n|x\xef\xbb\xbfy\r\n'
    '金額; [[x]] \\ ${y} "z"\n|金額; [[x]] \\ ${y} "z"\r\n'
)
for case in "${cases[@]}"; do
    input=${case%%|*} output=${case#*|}
    printf "$input" >"$work/in.md"
    printf "\xef\xbb\xbf$output" >"$work/expected"
    rm -f "$work/out.txt"
    convert "$work/in.md" "$work/out.txt" >"$work/log" 2>&1 || { fail "conversion of '$input': $(cat "$work/log")"; continue; }
    cmp -s "$work/expected" "$work/out.txt" ||
        fail "'$input' became $(od -An -c "$work/out.txt" | tr -s ' '), not $(od -An -c "$work/expected" | tr -s ' ')"
done

# The guide itself: committed as UTF-8 with LF line breaks, and converted
# into a text that Notepad opens.
iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 || fail "$guide is not valid UTF-8"
! LC_ALL=C grep -q $'\r' "$guide" || fail "$guide has CR line breaks"
convert "$guide" "$work/guide.txt" >"$work/log" 2>&1 || fail "conversion of $guide: $(cat "$work/log")"
[ -f "$work/guide.txt" ] && check_notepad_text "$work/guide.txt" "$guide"

[ $failures -eq 0 ] && echo "${#cases[@]} conversions and the guide ($(wc -l <"$guide") lines) as expected"
exit $((failures > 0))
