#!/usr/bin/env bash
# Tables written by LibreOffice Calc itself: a payroll sheet with
# currency-formatted and negative amounts, a header, a count column and a
# SUMPRODUCT total, saved by soffice as CSV in UTF-8 and in Shift-JIS and as
# tab-separated text, each with the values as shown. mitoka-calc --table
# must count the records to the total the sheet's own formula gives.
#   libreoffice_check.sh MITOKA_CALC SOFFICE SHEET.fods
set -euo pipefail
calc=$1
soffice=$2
sheet=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so that parallel runs do not share one.
profile="file://$work/profile"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Saves the sheet as $work/<name>.<ext> with the filter options given:
# separator, text delimiter, character set, first line, then "as shown".
convert() {
    local name=$1 ext=$2 options=$3
    mkdir -p "$work/$name"
    "$soffice" -env:UserInstallation="$profile" --headless \
        --convert-to "$ext:Text - txt - csv (StarCalc):$options" \
        --outdir "$work/$name" "$sheet" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        fail "soffice could not save $name"
        return 1
    }
    mv "$work/$name/"*."$ext" "$work/$name.table"
}

# The yen of the sheet's total row (its last record), as LibreOffice wrote
# it: "￥421,767" or "-￥421,767" with the separators taken out.
sheet_total() {
    local encoding=$1 file=$2
    tail -n 1 "$file" | iconv -f "$encoding" -t UTF-8 |
        sed -e 's/[^0-9-]//g'
}

check() {
    local name=$1 encoding=$2 option=$3
    local file="$work/$name.table"
    local expected
    expected=$(sheet_total "$encoding" "$file")
    if ! [[ $expected =~ ^-?[0-9]+$ ]]; then
        fail "$name: no total in the sheet's last row"
        return
    fi
    # The records without the total row, counted.
    head -n -1 "$file" >"$work/$name.records"
    local json
    json=$("$calc" --table "$option" --json "$work/$name.records") || {
        fail "$name: mitoka-calc --table failed"
        return
    }
    local total
    total=$(sed -e 's/.*"total":\(-\?[0-9]*\).*/\1/' <<<"$json")
    [[ $total == "$expected" ]] || fail "$name: counted $total, the sheet's total is $expected"
    # Nothing lost: every name and number of the sheet is in the rows.
    local rows
    rows=$("$calc" --table "$option" --rows "$work/$name.records" | iconv -f "$encoding" -t UTF-8)
    for text in 社員番号 氏名 差引支給額 人数 "田中 一郎" "鈴木, 花子" '佐藤 "サトー"' 高橋 伊藤 \
        "(東京支店)" 渡辺 A-01 A-06 "251000*1" "35000*2" "-1200*1" "-500*1" "1234*3" "98765*1"; do
        grep -qF -- "$text" <<<"$rows" || fail "$name: '$text' is not in the rows: $rows"
    done
    echo "$name: $total yen, as the sheet's total"
}

# 44 is the comma, 9 the tab, 34 the double quote; 76 is UTF-8, 64
# Shift-JIS; the last "true" saves the cell contents as shown.
convert csv_utf8 csv '44,34,76,1,,0,false,true,true' && check csv_utf8 UTF-8 --encoding=utf-8
convert csv_sjis csv '44,34,64,1,,0,false,true,true' && check csv_sjis CP932 --encoding=cp932
convert tab_text txt '9,34,76,1,,0,false,true,true' && check tab_text UTF-8 --encoding=utf-8

# The Shift-JIS file really is Shift-JIS, and the tab text has tabs.
if [ -f "$work/csv_sjis.table" ] && iconv -f UTF-8 -t UTF-8 "$work/csv_sjis.table" >/dev/null 2>&1; then
    fail "the Shift-JIS CSV reads as UTF-8: the filter options were not taken"
fi
if [ -f "$work/tab_text.table" ] && ! grep -q $'\t' "$work/tab_text.table"; then
    fail "the tab-separated text has no tab"
fi

exit $((failures > 0))
