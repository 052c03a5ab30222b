#!/bin/bash
# mitoka.exe's commands beyond its buttons, under Wine on a real X desktop,
# against mitoka-calc on the same rows: Ctrl+Shift+C puts the envelope
# table on the clipboard (the records of `mitoka-calc --csv` as
# tab-separated text, as Unicode and as code page 932 text); Ctrl+P asks
# for the sheet's title and date in a small dialog (filled with the last
# ones, Enter prints, a date that is no day keeps it open with a message,
# Escape prints nothing), then hands the sheet's page to the browser through
# Wine's browser hand-off (here a script that keeps a copy), the page of
# `mitoka-calc --sheet --title=... --date=...`, from a
# private temporary file that is gone once the program ends, by 「終了」 or
# with the session, or at the next start after a kill, but that a browser
# which starts slowly still gets; the options of the system menu, reached with Alt+Space
# and the arrow keys, make 「計算」 pay as `mitoka-calc --with-2000` and
# `--without=...` do; 「数えていない行…」 there lists the rows of the last
# 「計算」 that `mitoka-calc --json` gives as doubtful, and a row chosen in
# the list gets the caret; and a list too long for the sheet, no program for
# web pages, or no doubtful rows, gets a message box.
#
# Usage: wine_report_check.sh path/to/mitoka.exe helpers/ path/to/mitoka-calc [menu.png]
# With a fourth argument, saves a picture of the window with its system
# menu and 「使う金種」 open there (docs/screenshot-windows-menu.png is made
# so).
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool, xclip or Node (which
# reads mitoka-calc's JSON) is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/ path/to/mitoka-calc [menu.png]"
mitoka=${1:?$usage}
helpers=${2:?$usage}
message_box_text=$helpers/message_box_text.exe
dialog_item_text=$helpers/dialog_item_text.exe
popup_menu_text=$helpers/popup_menu_text.exe
calc=$(realpath "${3:?$usage}")
screenshot=${4:-}
if ! command -v node >/dev/null; then
    echo "SKIP: node is not installed (./check installs it)"
    exit 77
fi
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

# The browser: Wine hands a page to the programs that this registry value
# names; this one keeps the address it is given, the permission bits of
# the file there and a copy of the page.
cat >"$wine_work/browser" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$wine_work/addresses"
stat -c %a "\${1#file://}" >>"$wine_work/modes"
cp "\${1#file://}" "$wine_work/page.part" && mv "$wine_work/page.part" "$wine_work/page.html"
EOF
chmod +x "$wine_work/browser"
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$wine_work/browser" /f \
    >/dev/null 2>&1 || fail "could not set Wine's browser"
# Web pages open with Wine's browser hand-off, as they do in a prefix with
# Wine's HTML engine (left out here).
"$wine" reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1 ||
    fail "could not associate .html with Wine's browser hand-off"
temp_folder=$("$wine" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_folder=$("$wine" winepath -u "$temp_folder" 2>/dev/null)
[ -d "$temp_folder" ] || fail "no temporary folder: $temp_folder"

# Opens the system menu with Alt+Space and presses these keys in it.
system_menu() {
    click "${memo_b[@]}"
    xdotool key alt+space
    sleep 1
    xdotool key --delay 200 "$@"
    sleep 1
}

# A message box of the program: its text, and Enter on it.
box_text() {
    "$wine" "$message_box_text" 'ヌエラ' 2>/dev/null
}
box_closed() {
    ! box_text >/dev/null
}
expect_box() {
    local name=$1 expected=$2
    wait_for 30 box_text >/dev/null || fail "no message box: $name"
    local text
    text=$(box_text)
    [ "$text" = "$expected" ] || fail "message $name: $text"
    echo "ok: message $name"
    local owner box
    owner=$(xprop -id "$window" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    box=$(xdotool search --onlyvisible --name '^ヌエラ$' | grep -vx "$owner" | head -n1)
    [ -n "$box" ] && xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    wait_for 10 box_closed || fail "Enter did not close the box: $name"
}

# The dialog of the sheet's title that Ctrl+P opens first: the text of one
# of its controls (frontend/sheet_title.h, windows/sheet_title_dialog.h),
# failing while it is not up.
title_edit=102
date_edit=104
dialog_message=0xFFFF
dialog_item() {
    "$wine" "$dialog_item_text" '金種表の表題' "$1" 2>/dev/null
}
title_dialog_closed() {
    ! dialog_item "$title_edit" >/dev/null
}
dialog_item_is() {
    [ "$(dialog_item "$1")" = "$2" ]
}
# Presses Ctrl+P, waits for the title dialog and gives it the keyboard.
open_title_dialog() {
    xdotool key ctrl+p
    wait_for 30 dialog_item "$title_edit" >/dev/null || fail "Ctrl+P showed no title dialog ($1)"
    local dialog
    dialog=$(visible_window 10 '^金種表の表題$') || fail "the title dialog has no X window ($1)"
    xdotool windowactivate --sync "$dialog" 2>/dev/null
}
# Ctrl+P, then Enter in the title dialog: prints with the last title and
# date.
print_sheet() {
    open_title_dialog "$1"
    xdotool key Return
    wait_for 10 title_dialog_closed || fail "Enter did not close the title dialog ($1)"
}

start_mitoka

# 「数えていない行…」 before any 「計算」: no list yet, though the start-up
# memo has rows such as 「700円が3人」.
system_menu Up Return
expect_box no-calculation-yet '数えていない行はありません。'

# Names and amounts, a refund that a spreadsheet would take for a formula,
# a sum that 「計算」 joins and a name in quotes.
memo=$'田中 一郎\n35000*1 田中 一郎\n佐藤さんたち\n700*3\n-500*1 返金\n7000\n6000*2\n300+200\n1200*1 "鈴木"\n'
printf '%s' "$memo" >"$wine_work/memo"
# Replaces the entry memo's text with the memo (or the file given).
enter_memo() {
    xclip -selection clipboard -i "${1:-$wine_work/memo}"
    click "${B_B_Cls[@]}"
    click "${memo_b[@]}"
    xdotool key ctrl+v
}
enter_memo

# The records of mitoka-calc --csv as the tab-separated table: the same
# fields, a text in quotes only where it holds a quote or a tab; CR LF,
# code page 932.
expected_table() {
    "$calc" --csv "$@" "$wine_work/memo" | LC_ALL=C awk '
        { sub(/\r$/, ""); if (NR == 1) sub(/^\357\273\277/, "") }
        match($0, /^-?[0-9]*,"/) {
            number = substr($0, 1, RLENGTH - 2)
            rest = substr($0, RLENGTH + 1)
            match(rest, /",[-0-9,]*$/)
            text = substr(rest, 1, RSTART - 1)
            counts = substr(rest, RSTART + 2)
            if (text ~ /["\t]/)
                text = "\"" text "\""
            gsub(/,/, "\t", counts)
            printf "%s\t%s\t%s\r\n", number, text, counts
            next
        }
        { gsub(/,/, "\t"); printf "%s\r\n", $0 }' | iconv -f UTF-8 -t CP932
}
# The result column after 「計算」, as its Copy button gives it.
expect_column() {
    local name=$1
    shift
    click "${B_B_calc[@]}"
    click "${Button2[@]}"
    "$calc" --column "$@" "$wine_work/memo" >"$wine_work/$name" || fail "mitoka-calc --column $*"
    expect_clipboard_file "$name"
}
# Ctrl+P and Enter: the page the browser is given is mitoka-calc's sheet,
# headed as the title dialog was last filled in ($heading, mitoka-calc's
# options for it).
heading=()
expect_page() {
    local name=$1
    shift
    rm -f "$wine_work/page.html"
    print_sheet "$name"
    wait_for 30 test -f "$wine_work/page.html" || fail "no page reached the browser ($name)"
    "$calc" --sheet "${heading[@]}" "$@" "$wine_work/memo" >"$wine_work/$name" ||
        fail "mitoka-calc --sheet ${heading[*]} $*"
    cmp "$wine_work/page.html" "$wine_work/$name" ||
        fail "the page differs from mitoka-calc --sheet ${heading[*]} $*"
    echo "ok: $name ($(wc -c <"$wine_work/$name") bytes)"
}
# Ctrl+Shift+C anywhere in the window: it calculates (the sum is joined,
# the column follows) and copies the table.
echo "held before" | xclip -selection clipboard -i
xdotool key ctrl+shift+c
expected_table >"$wine_work/table"
expect_clipboard_file table
click "${Button2[@]}"
"$calc" --column "$wine_work/memo" >"$wine_work/column-after-copy"
expect_clipboard_file column-after-copy

# Ctrl+P: one private file per page, an unpredictable name in the user's
# temporary folder.
expect_page sheet
address=$(tail -n1 "$wine_work/addresses")
first_page=${address#file://}
[ "$(dirname "$first_page")" -ef "$temp_folder" ] || fail "the page is not in the temporary folder: $address"
[[ $(basename "$first_page") =~ ^mitoka-[0-9a-f]{32}\.html$ ]] || fail "page name: $address"
# Only its owner may open it: Wine keeps a file's access rules for other
# users in its permission bits.
mode=$(tail -n1 "$wine_work/modes")
[[ $mode =~ ^[0-7]*0$ ]] || fail "other users may read the page's file: mode $mode"
echo "ok: the page's file $(basename "$first_page"), mode $mode"

if [ -n "$screenshot" ]; then
    click "${memo_b[@]}"
    xdotool key alt+space
    sleep 1
    xdotool key --delay 200 Up Up Right
    xdotool mousemove 0 0
    sleep 1
    import -window root png:- | convert - -trim +repage "$screenshot" || fail "no screenshot"
    xdotool key Escape Escape
    echo "wrote $screenshot"
fi

# The options, by keyboard: the last items of the system menu are
# 「2000円札を使う」, 「使う金種」, whose first item is 10000, and
# 「数えていない行…」.
system_menu Up Up Up Return
expect_column with-2000 --with-2000
system_menu Up Up Right Return
expect_column with-2000-without-10000 --with-2000 --without=10000
xdotool key ctrl+shift+c
expected_table --with-2000 --without=10000 >"$wine_work/table-with-2000-without-10000"
expect_clipboard_file table-with-2000-without-10000

# The 2000 item of 「使う金種」 is the same option: off again, the 2000 row
# gets its start-up text back at once.
system_menu Up Up Right Down Down Return
click "${Button2[@]}"
sed '4s/^[0-9]*/000/' "$wine_work/with-2000-without-10000" >"$wine_work/2000-row-cleared"
expect_clipboard_file 2000-row-cleared
expect_column without-10000 --without=10000
expect_page sheet-without-10000 --without=10000
second_page=$(tail -n1 "$wine_work/addresses")
second_page=${second_page#file://}
[ "$second_page" != "$first_page" ] || fail "two pages share a file"

# A title and a date typed in the dialog (the title pasted, as Wine takes
# no typed kana from xdotool; the title is selected when the dialog opens,
# Tab selects the date): the page is mitoka-calc's with --title and --date,
# the title's quotes and markup escaped alike.
title='令和8年 年末の精算 <第2班> & "臨時"'
date=2026-12-25
printf '%s' "$title" | xclip -selection clipboard -i
rm -f "$wine_work/page.html"
open_title_dialog titled
[ "$(dialog_item "$title_edit")" = "" ] && [ "$(dialog_item "$date_edit")" = "" ] ||
    fail "the first title dialog is not empty: $(dialog_item "$title_edit") / $(dialog_item "$date_edit")"
xdotool key ctrl+v Tab
xdotool type --delay 50 -- "$date"
wait_for 10 dialog_item_is "$date_edit" "$date" ||
    fail "the date did not reach the dialog: $(dialog_item "$date_edit")"
xdotool key Return
wait_for 10 title_dialog_closed || fail "Enter did not close the title dialog (titled)"
wait_for 30 test -f "$wine_work/page.html" || fail "no titled page reached the browser"
heading=(--title="$title" --date="$date")
"$calc" --sheet "${heading[@]}" --without=10000 "$wine_work/memo" >"$wine_work/sheet-titled" ||
    fail "mitoka-calc --sheet ${heading[*]}"
cmp "$wine_work/page.html" "$wine_work/sheet-titled" ||
    fail "the titled page differs from mitoka-calc --sheet ${heading[*]} --without=10000"
! cmp -s "$wine_work/sheet-titled" "$wine_work/sheet-without-10000" ||
    fail "mitoka-calc's sheet has no heading, so the check proves nothing"
echo "ok: sheet-titled ($(wc -c <"$wine_work/sheet-titled") bytes)"

# The next Ctrl+P opens with that title and date, and Enter prints them.
open_title_dialog refilled
[ "$(dialog_item "$title_edit")" = "$title" ] || fail "the dialog lost the title: $(dialog_item "$title_edit")"
[ "$(dialog_item "$date_edit")" = "$date" ] || fail "the dialog lost the date: $(dialog_item "$date_edit")"
echo "ok: the next title dialog holds the last title and date"
xdotool key Escape
wait_for 10 title_dialog_closed || fail "Escape did not close the title dialog"
expect_page sheet-titled-again --without=10000

# A date that is no day: the dialog stays open with its message, prints
# nothing; Escape then closes it without a page, and the last title and
# date stand.
rm -f "$wine_work/page.html"
open_title_dialog bad-date
xdotool key Tab
xdotool type --delay 50 -- 2026-02-30
xdotool key Return
bad_date_text='日付は 2026-12-25 のように年-月-日で、暦にある日を書いてください。'
wait_for 10 dialog_item_is "$dialog_message" "$bad_date_text" ||
    fail "no message for a bad date: $(dialog_item "$dialog_message")"
[ "$(dialog_item "$date_edit")" = 2026-02-30 ] || fail "the dialog lost the bad date: $(dialog_item "$date_edit")"
xdotool key Escape
wait_for 10 title_dialog_closed || fail "Escape did not close the title dialog after a bad date"
sleep 1
[ ! -e "$wine_work/page.html" ] || fail "a bad date or Escape printed a page"
echo "ok: a bad date keeps the dialog open with its message, Escape prints nothing"
expect_page sheet-after-bad-date --without=10000

# 10000 back: the default faces again, so the column is the design's.
system_menu Up Up Right Return
expect_column default-faces-again

# 「数えていない行…」 after 「計算」: the popup lists the rows that
# mitoka-calc --json gives as doubtful, under the heading with their count;
# each row as "N行目: text — reason", the text cut after 40 characters and
# a tab shown as a space. No row here wraps in the memo, so its rows are
# mitoka-calc's lines.
printf '%s' $'1200\n1,200\n田中 1200\n1000+2000+3000\n12345678901\n700*3\n700円が3人\n佐藤&鈴木 500\n田中\t1200\n' \
    >"$wine_work/doubtful-memo"
enter_memo "$wine_work/doubtful-memo"
click "${B_B_calc[@]}"
"$calc" --json "$wine_work/doubtful-memo" >"$wine_work/doubtful.json" || fail "mitoka-calc --json"
node -e '
    const result = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const shown = text => {
        const spaced = text.replace(/\t/g, " ");
        const characters = Array.from(spaced);
        return characters.length > 40 ? characters.slice(0, 40).join("") + "…" : spaced;
    };
    const lines = [`数えていない行が ${result.doubtful_count} 行あります。`];
    for (const row of result.doubtful)
        lines.push(`${row.row}行目: ${shown(row.text)} — ${row.reason}`);
    if (result.doubtful_count > result.doubtful.length)
        lines.push(`ほかに ${result.doubtful_count - result.doubtful.length} 行あります。`);
    process.stdout.write(lines.join("\n") + "\n");
' "$wine_work/doubtful.json" >"$wine_work/doubtful-expected" || fail "could not read mitoka-calc --json"
# The list holds the rows that show how a menu would take "&" and a tab.
grep -qx '8行目: 佐藤&鈴木 500 — .*' "$wine_work/doubtful-expected" &&
    grep -qx '9行目: 田中 1200 — .*' "$wine_work/doubtful-expected" ||
    fail "mitoka-calc lists other doubtful rows: $(cat "$wine_work/doubtful-expected")"
popup_items() {
    "$wine" "$popup_menu_text" 2>/dev/null
}
popup_closed() {
    ! popup_items >/dev/null
}
# Opens the list from the keyboard (the entry memo has the focus, and a
# click would move its caret) and waits for it.
open_doubtful_rows() {
    xdotool key alt+space
    sleep 1
    xdotool key --delay 200 Up Return
    wait_for 20 popup_items >/dev/null || fail "「数えていない行…」 opened no popup menu"
}
open_doubtful_rows
popup_items >"$wine_work/doubtful-shown"
diff "$wine_work/doubtful-expected" "$wine_work/doubtful-shown" ||
    fail "the popup's items differ from mitoka-calc --json's doubtful rows"
echo "ok: the popup lists mitoka-calc's $(($(wc -l <"$wine_work/doubtful-expected") - 1)) doubtful rows"
# A row chosen: the caret is at its start in the entry memo, which has the
# focus, so Shift+End and Ctrl+C copy the row as mitoka-calc has it.
# Nothing is highlighted when the popup opens: the first Down highlights
# the heading, Up the last row.
expect_chosen_row() {
    local name=$1 which=$2
    shift 2
    xdotool key --delay 200 "$@"
    wait_for 10 popup_closed || fail "the popup stayed open after a choice ($name)"
    echo "held before" | xclip -selection clipboard -i
    xdotool key shift+End ctrl+c
    node -e '
        const rows = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).doubtful;
        process.stdout.write(rows.at(Number(process.argv[2])).text);
    ' "$wine_work/doubtful.json" "$which" | iconv -f UTF-8 -t CP932 >"$wine_work/$name"
    expect_clipboard_file "$name"
}
expect_chosen_row chosen-second-row 1 Down Down Down Return
open_doubtful_rows
expect_chosen_row chosen-last-row -1 Up Return
# Escape closes the list and leaves the caret where it was.
open_doubtful_rows
xdotool key Escape
wait_for 10 popup_closed || fail "Escape did not close the popup"
cp "$wine_work/chosen-last-row" "$wine_work/caret-after-escape"
echo "held before" | xclip -selection clipboard -i
xdotool key shift+End ctrl+c
expect_clipboard_file caret-after-escape

# A memo without doubtful rows: a message box says so.
printf '1200\n700*3\n田中\n' >"$wine_work/plain-memo"
enter_memo "$wine_work/plain-memo"
click "${B_B_calc[@]}"
system_menu Up Return
expect_box no-doubtful-rows '数えていない行はありません。'

# More amount rows than the sheet holds: a message box says so and points
# to the envelope table; nothing reaches the browser.
click "${B_B_Cls[@]}"
seq 10001 | xclip -selection clipboard -i
click "${memo_b[@]}"
xdotool key ctrl+v
rm -f "$wine_work/page.html"
print_sheet sheet-too-long
expect_box sheet-too-long \
    '金種表に載せられるのは金額の行 10000 行までです。長い一覧は「封筒ごとの内訳をコピー」で表計算ソフトへ貼り付けてください。'
[ ! -e "$wine_work/page.html" ] || fail "a page too long reached the browser"
click "${B_B_Cls[@]}"

# No program opens web pages: a message box says so.
"$wine" reg delete 'HKCR\.html' /f >/dev/null 2>&1 || fail "could not remove the association of .html"
print_sheet no-browser
expect_box no-browser '金種表をブラウザで開けませんでした。既定のブラウザを設定してから、もう一度お試しください。'

# 「終了」: every page's file is gone with the program, but for one handed
# over in the last seconds (frontend::SheetOpeningTime, 10 s), which a
# browser may still be opening: the next start deletes that one.
opening_time=10
end_with_status_0 20
# The title and date are kept for the run only: the next start's dialog
# opens empty.
heading=()
for page in "$first_page" "$second_page"; do
    [ ! -e "$page" ] || fail "a page's file is left behind: $page"
done
echo "ok: the pages' files are gone after End"
"$wine" reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1 ||
    fail "could not associate .html with Wine's browser hand-off"
page_now() {
    local page
    page=$(tail -n1 "$wine_work/addresses")
    echo "${page#file://}"
}

# 「終了」 half a second after Ctrl+P, the browser taking 2 s to start: it
# still gets the page.
cat >"$wine_work/slow-browser" <<EOF
#!/bin/sh
sleep 2
exec "$wine_work/browser" "\$@"
EOF
chmod +x "$wine_work/slow-browser"
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$wine_work/slow-browser" /f \
    >/dev/null 2>&1 || fail "could not set the slow browser"
start_mitoka
enter_memo
rm -f "$wine_work/page.html"
lines=$(wc -l <"$wine_work/addresses")
print_sheet slow-browser
sleep 0.5
end_with_status_0 20
wait_for 30 test -f "$wine_work/page.html" || fail "a browser that starts in 2 s got no page after End"
"$calc" --sheet "$wine_work/memo" | cmp -s "$wine_work/page.html" - || fail "the slow browser got another page"
[ "$(wc -l <"$wine_work/addresses")" -gt "$lines" ] || fail "no address reached the slow browser"
slow_page=$(page_now)
[ -e "$slow_page" ] || fail "the page's file went before the browser could open it"
echo "ok: End 0.5 s after Ctrl+P, a browser that starts in 2 s gets the page"
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$wine_work/browser" /f \
    >/dev/null 2>&1 || fail "could not set Wine's browser"

# A killed program (TerminateProcess, as the task manager ends it) leaves
# its page; the next start deletes it, and the one left after End, but not
# the page of a copy that still runs.
start_mitoka
enter_memo
expect_page sheet-before-the-kill
killed_page=$(page_now)
"$wine" taskkill /f /im mitoka.exe >"$wine_work/taskkill.log" 2>&1
wait_for 20 sh -c "! kill -0 $app_pid 2>/dev/null" || fail "taskkill did not end the program"
app_pid=
[ -e "$killed_page" ] || fail "no page's file left after the kill, so the check would prove nothing"
start_mitoka
enter_memo
expect_page sheet-of-a-running-copy
held_page=$(page_now)
held_pid=$app_pid
sleep "$opening_time"
start_mitoka
wait_for 10 sh -c "[ ! -e '$killed_page' ] && [ ! -e '$slow_page' ]" ||
    fail "the next start left the page of a killed or ended run"
[ -e "$held_page" ] || fail "a new start deleted the page of a running copy"
echo "ok: a start deletes the pages left by a killed or ended run, not a running copy's"
# Both copies end; some Wine versions' taskkill ends one image a call, so
# it is asked again while a copy still runs.
copies_ended() { ! kill -0 "$held_pid" 2>/dev/null && ! kill -0 "$app_pid" 2>/dev/null; }
for _ in 1 2 3 4; do
    "$wine" taskkill /f /im mitoka.exe >>"$wine_work/taskkill.log" 2>&1
    wait_for 10 copies_ended && break
done
copies_ended || fail "taskkill did not end the copies: $(cat "$wine_work/taskkill.log")"
app_pid=

# The session ends (log off, shut down): Windows ends the program without
# unwinding once its window has seen the end, and the page's file is gone
# all the same, once a browser has had time to open it.
start_mitoka
enter_memo
expect_page sheet-before-the-session-ends
page=$(page_now)
[ -e "$page" ] || fail "the page's file is gone before the session ends"
sleep "$opening_time"
"$wine" wineboot --end-session >"$wine_work/end-session.log" 2>&1
wait_for 20 sh -c "! kill -0 $app_pid 2>/dev/null" || fail "the program outlived the session"
app_pid=
[ ! -e "$page" ] || fail "the page's file is left after the session ended: $page"
echo "ok: no page's file is left after the session ended"
