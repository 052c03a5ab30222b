#!/usr/bin/env bash
# Prints the sheet of mitoka-calc in a real browser: headless Chromium turns
# the page into a PDF, and pdftotext must find on it the title and date, the
# total, every count of the bank order with its boxes to check what came,
# the cross-check, the envelope table's 済 and 受領印 columns and its header
# again on the later pages of a long memo, and the memo's and title's markup
# as plain text. The seal column must be at least 15 mm wide on paper,
# measured between its borders on the printed page.
#   sheet_print_check.sh MITOKA_CALC
set -euo pipefail

calc=$1
for tool in chromium pdftotext pdfinfo pdftoppm jq; do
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
# a note, a right-to-left override, then enough rows for three pages. The
# override (U+202E) is written as its UTF-8 bytes: bash expands $'\u202e'
# only under a UTF-8 locale, and a fresh machine may have none set.
rlo=$'\xe2\x80\xae'
{
    printf '%s\n' '2026年12月 手当' '12345*7 田中' '9999*3 佐藤' '  800' '700*3人' \
        '300+200' '-500' '5000*11 <b>&"x"' '$10*4' "1000      ${rlo}0009 鈴木"
    for i in $(seq 1 150); do
        printf '%d*2 社員%d\n' $((1000 + i)) "$i"
    done
} >"$work/memo.txt"

title='12月分 給与 <script>alert(1)</script> &"x"'
"$calc" --sheet --title="$title${rlo}0009" --date=2026-12-25 "$work/memo.txt" >"$work/sheet.html"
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

# The heading: the title as typed, the override shown by its code, the date.
first_line=$(grep -m1 . "$text")
[[ "$first_line" == *"$title[U+202E]0009 金種表"* ]] || fail "the title is not the first line: '$first_line'"
grep -q '日付 2026年12月25日（金）' "$text" || fail "the date is not on the sheet"

# The columns to check the money from the bank and to hand the envelopes out.
for header in 受取確認 受取枚数 確認 済 受領印; do
    grep -q "$header" "$text" || fail "the column $header is not on the sheet"
done

# The seal column's width: on the printed page at 144 dpi (2 pixels a
# point), the pixel row through the middle of its header from the header's
# text to the nearest dark pixel on each side, the cell's borders.
seal_page=
for page in $(seq 1 "$pages"); do
    if pdftotext -f "$page" -l "$page" "$work/sheet.pdf" - | grep -q 受領印; then
        seal_page=$page
        break
    fi
done
word=$(pdftotext -bbox-layout -f "${seal_page:-1}" -l "${seal_page:-1}" "$work/sheet.pdf" - |
    grep -m1 '>受領印</word>' || true)
if [ -z "$word" ]; then
    fail "the seal column's header is not on the printed page"
else
    attribute() { sed -E "s/.*$1=\"([0-9.]+)\".*/\1/" <<<"$word"; }
    x_min=$(attribute xMin) x_max=$(attribute xMax) y_min=$(attribute yMin) y_max=$(attribute yMax)
    row=$(awk -v a="$y_min" -v b="$y_max" 'BEGIN { printf "%d", (a + b) }') # (a+b)/2 pt, in pixels
    pdftoppm -r 144 -gray -f "$seal_page" -l "$seal_page" -singlefile -x 0 -y "$row" -W 1191 -H 1 \
        "$work/sheet.pdf" "$work/seal_row"
    # A binary PGM: "P5", "width 1", "255", then a byte a pixel.
    width=$(sed -n '2{s/ .*//;p;q}' "$work/seal_row.pgm")
    seal_mm=$(tail -c "$width" "$work/seal_row.pgm" | od -An -tu1 -v |
        awk -v left="$x_min" -v right="$x_max" '
            { for (i = 1; i <= NF; ++i) pixel[n++] = $i }
            END {
                for (l = int(left * 2) - 1; l >= 0 && pixel[l] >= 128; --l) {}
                for (r = int(right * 2) + 2; r < n && pixel[r] >= 128; ++r) {}
                if (l < 0 || r >= n) { print 0; exit }
                printf "%.1f", (r - l - 1) / 2 * 25.4 / 72
            }')
    awk -v w="$seal_mm" 'BEGIN { exit !(w >= 15) }' ||
        fail "the seal column is $seal_mm mm wide between its borders, less than 15 mm"
fi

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
echo "sheet printed on $pages pages; total $(grouped "$total") and every count found;" \
    "seal column $seal_mm mm wide"
