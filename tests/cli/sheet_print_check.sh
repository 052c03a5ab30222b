#!/usr/bin/env bash
# Prints the sheet of mitoka-calc in a real browser: headless Chromium turns
# the page into a PDF, and pdftotext must find on it the total, every count
# of the bank order and the cross-check, the table header again on the later
# pages of a long memo, and the memo's markup as plain text.
#   sheet_print_check.sh MITOKA_CALC
set -euo pipefail

calc=$1
for tool in chromium pdftotext pdfinfo jq; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is missing (./check installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The browser keeps its profile, caches and crash reports in the scratch
# folder, whatever HOME is (root's home in a fresh chroot, for one).
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Distinct counts in every denomination, a negative amount, a join, markup in
# a note, a right-to-left override, then enough rows for three pages.
{
    printf '%s\n' '2026年12月 手当' '12345*7 田中' '9999*3 佐藤' '  800' '700*3人' \
        '300+200' '-500' '5000*11 <b>&"x"' '$10*4' $'1000      \u202e0009 鈴木'
    for i in $(seq 1 150); do
        printf '%d*2 社員%d\n' $((1000 + i)) "$i"
    done
} >"$work/memo.txt"

"$calc" --sheet "$work/memo.txt" >"$work/sheet.html"
"$calc" --json "$work/memo.txt" >"$work/result.json"

# The page is printed from the file alone; no network is needed or used.
if ! chromium --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --no-pdf-header-footer \
    --print-to-pdf="$work/sheet.pdf" "file://$work/sheet.html" >"$work/chromium.log" 2>&1 ||
    [ ! -s "$work/sheet.pdf" ]; then
    cat "$work/chromium.log" >&2
    echo "FAIL: Chromium printed no PDF" >&2
    exit 1
fi

pages=$(pdfinfo "$work/sheet.pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 3 ] || fail "expected at least 3 A4 pages, got $pages"
size=$(pdfinfo "$work/sheet.pdf" | grep '^Page size:')
# A4 portrait is 595 x 842 points, give or take a rounding.
awk '{ exit !($3 > 593 && $3 < 597 && $5 > 840 && $5 < 844) }' <<<"$size" ||
    fail "pages are not A4 portrait: $size"

pdftotext -layout "$work/sheet.pdf" "$work/sheet.txt"
text=$work/sheet.txt

grouped() {
    sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta' <<<"$1"
}

# The bank order: each denomination's line holds its count and its value.
total=$(jq '.total' "$work/result.json")
faces=(10000 5000 1000 500 100 50 10 5 1)
for i in "${!faces[@]}"; do
    face=${faces[$i]}
    count=$(jq ".counts[$i]" "$work/result.json")
    label="$(grouped "$face")円"
    line=$(grep -m1 -E "^ *$label " "$text" || true)
    read -r -a words <<<"$line"
    if [ "${words[1]:-}" != "$(grouped "$count")" ] ||
        [ "${words[2]:-}" != "$(grouped $((count * face)))" ]; then
        fail "bank order line for $label should show $count pieces: '$line'"
    fi
done
grep -q "合計 $(grouped "$total")円" "$text" || fail "the total $(grouped "$total") is not on the sheet"
grep -q "検算：金種の合計 $(grouped "$total")円 ＝ 封筒の合計 $(grouped "$total")円 一致" "$text" ||
    fail "the cross-check is missing"

# The memo's text is shown as text, not taken as markup.
grep -q '5000\*11 <b>&"x"' "$text" || fail "the note with markup is not shown as typed"

# A text that would reverse its digits (U+202E) shows them as written.
grep -q '1000 *\[U+202E\]0009 鈴木' "$text" || fail "the right-to-left override acts on the text"
grep -q '9000' "$text" && fail "the text's digits are shown reversed"

# Every page after the first repeats the envelope table's header.
for page in $(seq 2 "$pages"); do
    page_text=$(pdftotext -layout -f "$page" -l "$page" "$work/sheet.pdf" -)
    grep -q '1通に入れる枚数' <<<"$page_text" || fail "page $page does not repeat the table header"
done

if [ "$failures" -ne 0 ]; then
    echo "--- sheet as text ---" >&2
    head -60 "$text" >&2
    exit 1
fi
echo "sheet printed on $pages pages; total $(grouped "$total") and every count found"
