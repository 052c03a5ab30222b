#!/bin/bash
# mitoka.exe under Wine on a real X desktop (Xvfb with openbox, which gives
# a clicked Wine window the keyboard focus): the caption, the application
# window that stands for it on the taskbar, the client size, the start-up
# texts, Calculate, "?+?" and its undo, Clear, both Copy buttons, the maker
# box and End's exit status. Wine hands the clipboard to X11 as UTF-8; its
# code page 932 encoding is compared with the expected bytes.
#
# Usage: wine_window_check.sh path/to/mitoka.exe helpers/ [screenshot.png]
# (helpers/ holds clipboard_text.exe, which prints the clipboard's code page
# 932 text as Windows programs see it, CR LF included, message_box_text.exe,
# which prints a message box's text, and monitor_dpi.exe, which prints the
# resolution Wine gives the monitor.)
# With a third argument, saves a picture of the window after Calculate
# there (docs/screenshot-windows.png is made so).
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/ [screenshot.png]"
mitoka=${1:?$usage}
helpers=${2:?$usage}
message_box_text=$helpers/message_box_text.exe
monitor_dpi=$helpers/monitor_dpi.exe
screenshot=${3:-}
source "$(dirname "$0")/wine_desktop.sh"

start_mitoka

# The caption, and the application window titled "ヌエラ" that owns it.
xprop -id "$window" _NET_WM_NAME | grep -q '= "ミトカ勘定プログラム"$' || fail "window caption"
owner=$(xprop -id "$window" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ -n "$owner" ] || fail "the window has no owner"
xprop -id "$owner" _NET_WM_NAME | grep -q '= "ヌエラ"$' || fail "application title: $(xprop -id "$owner" _NET_WM_NAME)"
echo "ok: caption and application title"

# The client area: 358 by 378 pixels at 96 pixels per inch.
size=$(xwininfo -id "$window" | sed -n 's/^ *Width: //p; s/^ *Height: //p' | paste -sd x)
[ "$size" = "358x378" ] || fail "client size $size"
echo "ok: client size $size"

denominations='\x8b\xe0\x8e\xed\r\n10000\r\n5000\r\n2000\r\n1000\r\n500\r\n100\r\n50\r\n10\r\n5\r\n1\r\n\x8d\x87\x8c\x76\r\n'
startup_results='\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n'
sample_results='\r\n0000\r\n000\r\n000\r\n1000\r\n2000\r\n1700\r\n50\r\n0\r\n\r\n\r\n4750'
# The sample memo the window starts with, as the edit control holds it.
sed 's/$/\r/' "$(dirname "$0")/../support/sample_memo.txt" >"$wine_work/sample-text"

# Something else on the clipboard first: Copy replaces it.
echo "held before" | xclip -selection clipboard -i
click "${Button1[@]}"
expect_clipboard denominations "$denominations"
click "${Button2[@]}"
expect_clipboard results-at-start-up "$startup_results"
copy_entry_memo
expect_clipboard_file sample-text

click "${B_B_calc[@]}"
click "${Button2[@]}"
expect_clipboard results-after-calculate "$sample_results"
if [ -n "$screenshot" ]; then
    # The window with its frame: a click below the entry memo's text drops
    # its selection, and the pointer leaves so that no hint shows.
    click 260 340
    xdotool mousemove 0 0
    sleep 1
    import -window "$window" -frame "$screenshot" || fail "no screenshot"
    echo "wrote $screenshot"
fi

# "?+?" rewrites the sum rows; one Ctrl+Z in the entry memo gives all of
# them back.
click "${B_B_Cls[@]}"
click "${Button2[@]}"
expect_clipboard results-after-clear "$startup_results"
click "${memo_b[@]}"
xdotool type --window "$window" --delay 30 '300+200'
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 30 'note'
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 30 '1 + 2+3'
click "${B_B_wa[@]}"
copy_entry_memo
expect_clipboard joined '500\r\nnote\r\n3'
xdotool key --window "$window" ctrl+z
copy_entry_memo
expect_clipboard undone '300+200\r\nnote\r\n1 + 2+3'

# Esc presses nothing and closes nothing, in the entry memo and on a button;
# Tab moves from the entry memo to 「消去」, which Enter presses.
xdotool key Escape
sleep 1
kill -0 "$app_pid" 2>/dev/null && xwininfo -id "$window" >/dev/null 2>&1 ||
    fail "Esc in the entry memo closed the window"
click "${B_B_calc[@]}"
xdotool key Escape
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "Esc on a button closed the window"
click "${memo_b[@]}"
xdotool key Tab Return
click "${Button2[@]}"
expect_clipboard results-after-tab-enter "$startup_results"
echo "ok: Esc, Tab and Enter"

# Tab round every tab stop back into the entry memo puts the caret back
# where it was: the next key inserts, it does not replace the whole list.
click "${memo_b[@]}"
xdotool type --window "$window" --delay 30 '1200'
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab
xdotool type --window "$window" --delay 30 '5'
copy_entry_memo
expect_clipboard typed-after-tab-round '12005'
click "${B_B_Cls[@]}"

# A paste whose rows end in U+2028 and U+2029 gives rows of their own, as
# in the Linux window and mitoka-calc: 100, 200 and 300 make 600.
printf '100\xe2\x80\xa8200\xe2\x80\xa9300' | xclip -selection clipboard -i
click "${memo_b[@]}"
xdotool key ctrl+v
click "${B_B_calc[@]}"
click "${Button2[@]}"
expect_clipboard results-after-paste '\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n600\r\n0\r\n0\r\n\r\n\r\n600'

# The maker box: captioned with the application title, closed with Enter.
click "${Panel2[@]}" 1
xdotool click --repeat 2 --delay 80 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^ヌエラ$' | while read -r id; do
    [ "$id" != "$owner" ] && echo "$id"
done | head -n1)
[ -n "$box" ] || fail "no maker box after a double-click on the maker panel"
echo "ok: maker box"
text=$("$wine" "$message_box_text" 'ヌエラ' 2>/dev/null)
[ "$text" = 'トモルカ (Mitoka maintainers)' ] || fail "maker box text: $text"
echo "ok: maker box text"
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key Return
box_closed() {
    ! "$wine" "$message_box_text" 'ヌエラ' >/dev/null 2>&1
}
wait_for 10 box_closed || fail "Enter did not close the maker box"
echo "ok: Enter closes the maker box"

# End: the program ends at once, with status 0.
end_with_status_0 20
echo "ok: End, exit status 0"

# At 120 pixels per inch the whole window scales by 1.25.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1 ||
    fail "could not set the resolution"
# Let the Wine session end, so that the next one starts at the new
# resolution: Wine 8 reads the setting in each program, but Wine 10 gives
# the monitor the resolution of the session's start (a program aware of
# each monitor's resolution, as this one is, stays at 96 till then).
"$wineserver" -w
# Wine's side first: at a monitor of 96 pixels per inch the window rightly
# stays small, so a failure here is Wine's setting, not the program.
resolution=$("$wine" "$monitor_dpi" 2>/dev/null | tr -d '\r')
[ "$resolution" = "monitor 120 system 120" ] ||
    fail "Wine did not take the setting of 120 pixels per inch: $resolution"
echo "ok: Wine gives 120 pixels per inch ($resolution)"
start_mitoka
size=$(xwininfo -id "$window" | sed -n 's/^ *Width: //p; s/^ *Height: //p' | paste -sd x)
[ "$size" = "448x473" ] || fail "client size $size at 120 pixels per inch"
echo "ok: client size $size at 120 pixels per inch"
xdotool windowactivate --sync "$window" 2>/dev/null
click $((132 * 5 / 4)) $((360 * 5 / 4))
wait_for 20 sh -c "! kill -0 $app_pid 2>/dev/null" || fail "End did not end the program at 120 pixels per inch"
wait "$app_pid"
app_pid=
