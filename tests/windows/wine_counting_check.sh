#!/bin/bash
# mitoka.exe under Wine counts as mitoka-calc does: for each list, pasted
# into the entry memo after 「消去」, the result column that its Copy button
# gives after 「計算」 is byte for byte what `mitoka-calc --column` prints for
# the same list, and 「消去」 puts the column back to its start-up text. The
# lists hold values too wide for the column, the extremes of the amounts,
# and characters that code page 932 lacks or that are invisible.
#
# Usage: wine_counting_check.sh path/to/mitoka.exe helpers/ path/to/mitoka-calc
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/ path/to/mitoka-calc"
mitoka=${1:?$usage}
helpers=${2:?$usage}
calc=$(realpath "${3:?$usage}")
source "$(dirname "$0")/wine_desktop.sh"

start_mitoka

startup_results='\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n'
case_number=0
# Clears, pastes the list (UTF-8, LF line breaks), calculates and compares
# the result column with mitoka-calc's.
counts_as_calc() {
    local list=$1 name=$2
    case_number=$((case_number + 1))
    click "${B_B_Cls[@]}"
    click "${Button2[@]}"
    expect_clipboard "$case_number-cleared-before-$name" "$startup_results"
    printf '%s' "$list" | xclip -selection clipboard -i
    click "${memo_b[@]}"
    xdotool key ctrl+v
    click "${B_B_calc[@]}"
    click "${Button2[@]}"
    printf '%s' "$list" | "$calc" --column >"$wine_work/$case_number-$name" ||
        fail "mitoka-calc failed on $name"
    expect_clipboard_file "$case_number-$name"
}

# Values wider than the column: the first 11 characters long, then the
# widest a row and the total can get, and a total beyond 32 bits.
counts_as_calc '$80000000' hex-minimum
counts_as_calc '-2147483648' minimum
counts_as_calc "$(printf '2147483647\n%.0s' $(seq 10))" ten-maximums
counts_as_calc "$(printf -- '-2147483648\n%.0s' $(seq 10))" ten-minimums
counts_as_calc $'$FFFFFF*99\n-99999*999' wide-products
# After all of them an ordinary list lands on its own rows.
counts_as_calc '1200' ordinary-after-wide

# Characters that code page 932 lacks count as "?", as in the other
# programs: Windows' best-fit substitutes (² for 2, the soft hyphen for -)
# never make digits or a sign, and invisible characters change nothing.
# The characters are written as their UTF-8 bytes, since bash expands
# $'\u...' only under a UTF-8 locale and this shell may run with none:
# ² U+00B2, soft hyphen U+00AD, zero-width space U+200B, ¹ U+00B9,
# － U+FF0D, − U+2212, １２ U+FF11 U+FF12, BOM U+FEFF, no-break space
# U+00A0, ½ U+00BD, ₂ U+2082.
counts_as_calc $'1\xc2\xb200\n\xc2\xad5\n1\xc2\xad200\n\xe2\x80\x8b300\n\xc2\xb9\xc2\xb2\n\xef\xbc\x8d5\n\xe2\x88\x925\n\xef\xbc\x91\xef\xbc\x92' \
    best-fit-and-invisible
counts_as_calc $'300\xe2\x80\x8b\n12\xef\xbb\xbf\n700\xc2\xa0*3\n\xc2\xbd\n\xe2\x82\x82' invisible-after-digits

click "${B_B_Cls[@]}"
click "${Button2[@]}"
expect_clipboard cleared-at-end "$startup_results"
