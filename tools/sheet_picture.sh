#!/bin/bash
# Makes docs/sheet.png: the first page of the sheet of a sample memo, with a
# title and a date, printed to PDF by headless Chromium and rendered by
# pdftoppm (poppler-utils).
#
# Usage: tools/sheet_picture.sh [path/to/mitoka-calc] [output.png]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/src/cli/mitoka-calc}
output=${2:-$root/docs/sheet.png}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"

printf '%s\n' '12月分 給与' '85000*1 青木' '67500*1 石井' '93800*1 上田' '58000*1 遠藤' \
    '3000*12 通勤手当' '76400*1 小川' '1,200 加藤（確認中）' '45600*1 木村' '300+200 立替' \
    '62300*1 工藤' '-5000*1 返金' >"$work/memo.txt"
"$calc" --sheet --title="12月分 給与 株式会社ミトカ" --date=2026-12-25 "$work/memo.txt" \
    >"$work/sheet.html"
chromium --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --no-pdf-header-footer \
    --print-to-pdf="$work/sheet.pdf" "file://$work/sheet.html" >/dev/null 2>&1
mkdir -p "$(dirname "$output")"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$work/sheet.pdf" "${output%.png}"
echo "wrote $output"
