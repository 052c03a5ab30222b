#!/bin/bash
# 「表を貼り付け」 in mitoka.exe, under Wine on a real X desktop, against
# mitoka-calc on the same table: a spreadsheet's table on the clipboard
# (tab-separated, amounts written "1,200", "￥35,000" and "△500"), Ctrl+Shift+V
# in the entry memo, makes the memo hold the rows of
# `mitoka-calc --table --rows`, and 「計算」 then gives the column of
# `mitoka-calc --table --column`; between two rows the rows are rows of
# their own, and one Ctrl+Z takes them away again; the system menu's item (access
# key T) pastes the same; a clipboard without a table changes nothing and a
# message box says so; plain Ctrl+V still pastes the clipboard's text as it
# is.
#
# Usage: wine_table_paste_check.sh path/to/mitoka.exe helpers/ path/to/mitoka-calc
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/ path/to/mitoka-calc"
mitoka=${1:?$usage}
helpers=${2:?$usage}
calc=$(realpath "${3:?$usage}")
message_box_text=$helpers/message_box_text.exe
source "$(dirname "$0")/wine_desktop.sh"

# Alt+Space must reach the window: openbox again, without the binding of
# that key to its own window menu.
openbox_config=/etc/xdg/openbox/rc.xml
[ -f "$openbox_config" ] || fail "no $openbox_config"
sed '/<keybind key="A-space">/,/<\/keybind>/d' "$openbox_config" >"$wine_work/openbox.xml"
kill "$openbox_pid"
wait "$openbox_pid" 2>/dev/null
openbox --config-file "$wine_work/openbox.xml" >"$wine_work/openbox.log" 2>&1 &
openbox_pid=$!

# A table copied from a spreadsheet: a header, a name with a space, amounts
# with a thousands separator, a yen sign and a triangle for a negative.
printf '氏名\t金額\n田中 一郎\t1,200\n佐藤\t￥35,000\n返金\t△500\n' >"$wine_work/table.tsv"
# What the memo holds after a paste: mitoka-calc's rows joined by CR LF, in
# code page 932; the last row is the memo's last, without the line end that
# closes mitoka-calc's output.
"$calc" --table --rows "$wine_work/table.tsv" >"$wine_work/rows" || fail "mitoka-calc --table --rows"
grep -q '^1200\*1 ' "$wine_work/rows" && grep -q '^-500\*1 ' "$wine_work/rows" ||
    fail "mitoka-calc converts the table otherwise: $(cat "$wine_work/rows")"
to_memo_bytes() {
    sed 's/$/\r/' | iconv -f UTF-8 -t CP932
}
awk 'NR > 1 { printf "\r\n" } { printf "%s", $0 }' "$wine_work/rows" | iconv -f UTF-8 -t CP932 \
    >"$wine_work/pasted-rows"

# Empties the entry memo (「消去」) and gives it the caret.
empty_memo() {
    click "${B_B_Cls[@]}"
    click "${memo_b[@]}"
}
expect_memo() {
    copy_entry_memo
    expect_clipboard_file "$1"
}

start_mitoka

# Plain Ctrl+V of the table: its text as it is, nothing converted.
xclip -selection clipboard -i "$wine_work/table.tsv"
empty_memo
xdotool key ctrl+v
to_memo_bytes <"$wine_work/table.tsv" >"$wine_work/plain-paste"
expect_memo plain-paste

# Ctrl+Shift+V in the empty memo: exactly mitoka-calc's rows; 「計算」 counts
# them as mitoka-calc counts the table.
xclip -selection clipboard -i "$wine_work/table.tsv"
empty_memo
xdotool key ctrl+shift+v
expect_memo pasted-rows
click "${B_B_calc[@]}"
click "${Button2[@]}"
"$calc" --table --column "$wine_work/table.tsv" >"$wine_work/column" || fail "mitoka-calc --table --column"
expect_clipboard_file column

# Between two rows, the rows are rows of their own: a line break after
# them; one Ctrl+Z gives the memo back as it was.
printf '1000\n佐藤 500' | xclip -selection clipboard -i
empty_memo
xdotool key ctrl+v
printf '1000\r\n佐藤 500' | iconv -f UTF-8 -t CP932 >"$wine_work/before-paste"
expect_memo before-paste
xclip -selection clipboard -i "$wine_work/table.tsv"
click "${memo_b[@]}"
xdotool key ctrl+Home Down ctrl+shift+v
{
    printf '1000\r\n'
    cat "$wine_work/pasted-rows"
    printf '\r\n佐藤 500' | iconv -f UTF-8 -t CP932
} >"$wine_work/between-rows"
expect_memo between-rows
click "${memo_b[@]}"
xdotool key ctrl+z
expect_memo before-paste
echo "ok: one Ctrl+Z takes the pasted rows away"

# Right after a plain paste, at its end: Ctrl+Z takes back the table's rows
# alone, not the plain paste with them.
printf '1000\n佐藤 500' | xclip -selection clipboard -i
empty_memo
xdotool key ctrl+v
xclip -selection clipboard -i "$wine_work/table.tsv"
xdotool key ctrl+shift+v
{
    cat "$wine_work/before-paste"
    printf '\r\n'
    cat "$wine_work/pasted-rows"
} >"$wine_work/after-plain-paste"
expect_memo after-plain-paste
xdotool key ctrl+z
expect_memo before-paste
echo "ok: after a plain paste, Ctrl+Z takes back the table's rows alone"

# The system menu's 「表を貼り付け」, by its access key.
xclip -selection clipboard -i "$wine_work/table.tsv"
empty_memo
xdotool key alt+space
sleep 1
xdotool key t
cp "$wine_work/pasted-rows" "$wine_work/menu-paste"
expect_memo menu-paste

# Plain text on the clipboard: the memo stays as it was, a message box says
# there is no table, and Enter closes it.
box_text() {
    "$wine" "$message_box_text" 'ヌエラ' 2>/dev/null
}
box_closed() {
    ! box_text >/dev/null
}
printf 'お疲れさまです\n明日もよろしく' | xclip -selection clipboard -i
click "${memo_b[@]}"
xdotool key ctrl+shift+v
wait_for 30 box_text >/dev/null || fail "no message box for a clipboard without a table"
no_table='クリップボードに金額の表がありません (表計算ソフトの表か、カンマ区切りの金額をコピーしてください)。記入欄は変えていません。'
[ "$(box_text)" = "$no_table" ] || fail "message for no table: $(box_text)"
echo "ok: message for a clipboard without a table"
box=$(xdotool search --onlyvisible --name '^ヌエラ$' | grep -vx "$window" | head -n1)
[ -n "$box" ] && xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key Return
wait_for 10 box_closed || fail "Enter did not close the box"
cp "$wine_work/pasted-rows" "$wine_work/unchanged"
expect_memo unchanged

end_with_status_0 20
echo "ok: End, exit status 0"
