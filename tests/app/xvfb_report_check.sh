#!/bin/bash
# The commands beside the buttons on a real X desktop (Xvfb): Ctrl+Shift+C
# puts each person's envelope on the clipboard, read back with xclip as
# UTF-8 and as Shift-JIS; Ctrl+P hands the sheet to the desktop's browser
# through xdg-open (here a script that keeps a copy of the page), and the
# page is kept for the browser when 終了 ends the program at once;
# 「2000円札を使う」, chosen from the entry memo's right-click menu with the
# keyboard, changes the next 計算.
#
# Usage: xvfb_report_check.sh path/to/mitoka path/to/mitoka-calc
# Exits 77 (skipped) when a tool is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka path/to/mitoka-calc}
calc=${2:?usage: $0 path/to/mitoka path/to/mitoka-calc}
for tool in Xvfb openbox xdotool xclip xprop xdg-open iconv; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
export LC_ALL=C.UTF-8

source "$(dirname "$0")/../../tools/xvfb_window.sh"
source "$(dirname "$0")/../../tools/check_helpers.sh"

# A desktop of the test's own whose default browser for HTML is a script:
# it keeps a copy of the page it is given and the address it came as.
cat >"$work/browser" <<SCRIPT
#!/bin/sh
printf '%s' "\$1" >"$work/address"
cp "\${1#file://}" "$work/opened.html"
SCRIPT
xvfb_test_browser "$work/browser"
# The program's temporary folder is the test's own.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

xvfb_window_start "$mitoka" openbox || fail "no window on Xvfb under openbox"

# A list typed into the entry memo, in place of the start-up text.
memo=$'1200\n700*3\n300+200\n-500\n'
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xvfb_type_rows "$memo"

# The envelope table: the records of mitoka-calc --csv, tab-separated and
# the text unquoted, CR LF.
printf '%s' "$memo" | "$calc" --csv | sed '1s/^\xef\xbb\xbf//; s/"//g; s/,/\t/g' >"$work/expected"
xdotool key --window "$window" ctrl+shift+c
utf8_table() { xclip -o -selection clipboard 2>/dev/null; }
wait_for 10 sh -c 'xclip -o -selection clipboard 2>/dev/null | grep -q "^row"' ||
    fail "Ctrl+Shift+C put nothing on the clipboard"
cmp -s <(utf8_table) "$work/expected" || {
    diff <(utf8_table) "$work/expected" | head
    fail "the envelope table on the clipboard"
}
cmp -s <(xclip -o -selection clipboard -t 'text/plain;charset=Shift_JIS') \
    <(iconv -f UTF-8 -t CP932 "$work/expected") || fail "the Shift-JIS envelope table"
echo "ok: Ctrl+Shift+C, the envelope table as UTF-8 and Shift-JIS"

# The sheet: the page of mitoka-calc --sheet, in a file only the user reads.
xdotool key --window "$window" ctrl+p
# Enter on the dialog of the sheet's title that Ctrl+P opens first.
dialog=$(visible_window 10 '^金種表の表題') || fail "Ctrl+P showed no title dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key Return
wait_for 20 test -s "$work/opened.html" || fail "Ctrl+P opened no browser"
sheet=$(sed 's|^file://||' "$work/address")
cmp -s "$work/opened.html" <(printf '%s' "$memo" | "$calc" --sheet) || fail "the sheet's page"
[ "$(stat -c %a "$sheet")" = 600 ] || fail "the sheet can be read by others: $(stat -c %a "$sheet")"
echo "ok: Ctrl+P, the sheet of mitoka-calc in $sheet"

# The 2000-yen note from the menu: its last items are 「2000円札を使う」, the
# submenu 「使う金種」 and 「数えていない行…」.
click "${memo_b[@]}" 3
sleep 0.5
xdotool key --delay 100 Up Up Up Return
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xdotool type --window "$window" --delay 20 -- "7000"
click "${B_B_calc[@]}"
click "${Button2[@]}"
column() { xclip -o -selection clipboard -t 'text/plain;charset=Shift_JIS' 2>/dev/null; }
wait_for 10 sh -c "xclip -o -selection clipboard 2>/dev/null | tail -n1 | grep -qx 7000" ||
    fail "no result column on the clipboard after 計算 with the 2000-yen note"
cmp -s <(column) <(printf '7000' | "$calc" --column --with-2000) || {
    column | od -c | head
    fail "the result column with the 2000-yen note"
}
echo "ok: 「2000円札を使う」 from the menu, 計算 as mitoka-calc --with-2000"

# 「数えていない行…」, the last item of the menu, after 計算: its list is
# mitoka-calc's, and choosing its second row (Down, Return) puts the caret
# there, on the line that Home, Shift+End and Ctrl+C then copy.
doubtful_memo=$'田中 一郎\n1200\n1,200\n700*3\n12345678901\n1200円\n'
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xvfb_type_rows "$doubtful_memo"
sleep 0.5
click "${B_B_calc[@]}"
second=$(printf '%s' "$doubtful_memo" | "$calc" --json | sed 's/.*"doubtful":\[{[^}]*},{"row":[0-9]*,"text":"\([^"]*\)".*/\1/')
[ "$second" = 12345678901 ] || fail "mitoka-calc --json lists another second row: $second"
click "${memo_b[@]}" 3
sleep 0.5
xdotool key --delay 100 Up Return
# The list is a dialog captioned with the application title.
visible_window 10 '^ヌエラ$' >/dev/null || fail "「数えていない行…」 showed no list"
xdotool key --delay 100 Down Return
sleep 0.5
xdotool key --window "$window" Home shift+End ctrl+c
wait_for 10 sh -c "[ \"\$(xclip -o -selection clipboard 2>/dev/null)\" = '$second' ]" ||
    fail "the caret is not on the second doubtful row: $(xclip -o -selection clipboard 2>/dev/null)"
echo "ok: 「数えていない行…」 lists mitoka-calc's rows and puts the caret on the one chosen"

# 終了 within seconds of Ctrl+P leaves the sheet for a browser that may
# still be opening it (xvfb_sheet_files_check.sh has when it goes).
end_with_status_0 10
[ -e "$sheet" ] || fail "the sheet was deleted while a browser may still be opening it: $sheet"
echo "ok: the sheet is kept for the browser after 終了"
