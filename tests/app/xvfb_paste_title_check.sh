#!/bin/bash
# 表を貼り付け and the sheet's title on a real X desktop (Xvfb, openbox):
# a table set on the clipboard with xclip, Ctrl+Shift+V pressed with
# xdotool: the entry memo holds the rows of `mitoka-calc --table --rows`,
# and Ctrl+Z takes them back at once; Ctrl+P with a title and a date typed
# in its dialog hands the browser the page of `mitoka-calc --sheet --title=...
# --date=...`, the next Ctrl+P opens the dialog with them, and a date that
# is no day keeps the dialog open.
#
# Usage: xvfb_paste_title_check.sh path/to/mitoka path/to/mitoka-calc
# Exits 77 (skipped) when a tool is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka path/to/mitoka-calc}
calc=${2:?usage: $0 path/to/mitoka path/to/mitoka-calc}
for tool in Xvfb openbox xdotool xclip xprop xdg-open; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
export LC_ALL=C.UTF-8

source "$(dirname "$0")/../../tools/xvfb_window.sh"
source "$(dirname "$0")/../../tools/check_helpers.sh"

cat >"$work/browser" <<SCRIPT
#!/bin/sh
cp "\${1#file://}" "$work/opened.part" && mv "$work/opened.part" "$work/opened.html"
SCRIPT
xvfb_test_browser "$work/browser"
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

xvfb_window_start "$mitoka" openbox || fail "no window on Xvfb under openbox"

# The entry memo's whole text, through the clipboard.
memo_text() {
    click "${memo_b[@]}"
    echo "held before" | xclip -selection clipboard -i
    xdotool key --window "$window" ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

# A table as a spreadsheet copies it, into a memo of one row.
printf '氏名\t支給額\t人数\r\n田中 一郎\t¥35,000\t1\r\n佐藤\t1,200円\t3\r\n鈴木\t(500)\t1\r\n' >"$work/table"
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xvfb_type_rows $'1200\n'
before=$(memo_text)
[ "$before" = 1200 ] || fail "the memo before the paste: $before"
xclip -selection clipboard -i "$work/table"
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+End ctrl+shift+v
"$calc" --table --rows "$work/table" >"$work/rows" || fail "mitoka-calc --table --rows"
expected=$(printf '1200\n'; cat "$work/rows")
sleep 0.5
after=$(memo_text)
[ "$after" = "$expected" ] || {
    diff <(printf '%s\n' "$after") <(printf '%s\n' "$expected")
    fail "the memo after Ctrl+Shift+V"
}
echo "ok: Ctrl+Shift+V, the rows of mitoka-calc --table --rows"
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+End ctrl+z
undone=$(memo_text)
[ "$undone" = "$before" ] || fail "one Ctrl+Z left: $undone"
echo "ok: one Ctrl+Z takes the table back"

# The sheet with a title and a date typed in the dialog. The Japanese title
# is pasted into it, as xdotool types only what the keyboard map has.
title='12月分 給与 <b>&'
date=2026-12-25
printf '%s' "$before" >"$work/memo"
print_with() {
    rm -f "$work/opened.html"
    click "${memo_b[@]}"
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key ctrl+p
    dialog=$(visible_window 10 '^金種表の表題') || fail "Ctrl+P showed no title dialog"
    sleep 0.5
    xdotool windowactivate --sync "$dialog" 2>/dev/null
    "$@"
}
type_heading() {
    printf '%s' "$title" | xclip -selection clipboard -i
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key ctrl+a ctrl+v Tab ctrl+a
    xdotool type --delay 20 -- "$1"
    # Keys of the input driver, to the dialog that has the focus: an event
    # sent to it would lose its release with the dialog.
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key Return
}
print_with type_heading "$date"
wait_for 20 test -s "$work/opened.html" || fail "no page after the title dialog"
"$calc" --sheet --title="$title" --date="$date" "$work/memo" >"$work/expected.html"
cmp -s "$work/opened.html" "$work/expected.html" || fail "the page differs from mitoka-calc --sheet --title --date"
echo "ok: Ctrl+P with a title and a date, the page of mitoka-calc"

# Enter alone: the dialog holds the last ones.
enter() {
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key Return
}
print_with enter
wait_for 20 test -s "$work/opened.html" || fail "Enter in the filled dialog printed nothing"
cmp -s "$work/opened.html" "$work/expected.html" || fail "the second page lost the title or date"
echo "ok: the next Ctrl+P opens with the last title and date"

# A date that is no day: the dialog stays, nothing is printed; Escape then
# closes it.
print_with type_heading 2026-02-30
sleep 1
visible_window 2 '^金種表の表題' >/dev/null || fail "a bad date closed the dialog"
[ ! -e "$work/opened.html" ] || fail "a bad date printed a page"
xdotool key Escape
wait_for 10 sh -c "! xdotool search --onlyvisible --name '^金種表の表題' >/dev/null 2>&1" ||
    fail "Escape did not close the dialog"
sleep 0.5
[ ! -e "$work/opened.html" ] || fail "Escape printed a page"
echo "ok: a bad date keeps the dialog open, Escape prints nothing"

end_with_status_0 10
