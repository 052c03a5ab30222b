#!/bin/bash
# mitoka.exe under Wine from the keyboard: 消去 is one step of Ctrl+Z (the
# typed list comes back whole), and F6 moves the focus from the entry memo
# to the result column, whose text is then what Ctrl+A Ctrl+C copies, and
# back (what is typed then goes into the entry memo).
#
# Usage: wine_keyboard_check.sh path/to/mitoka.exe helpers/
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/"
mitoka=${1:?$usage}
helpers=${2:?$usage}
source "$(dirname "$0")/wine_desktop.sh"

start_mitoka

startup_results='\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n'

# A typed list, 消去, then one Ctrl+Z in the entry memo: the list is back.
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
for row in '1200' '700*3' '300+200'; do
    xdotool type --window "$window" --delay 30 "$row"
    xdotool key --window "$window" Return
done
xdotool type --window "$window" --delay 30 'note'
copy_entry_memo
expect_clipboard typed '1200\r\n700*3\r\n300+200\r\nnote'
click "${B_B_calc[@]}"
click "${B_B_Cls[@]}"
# 消去 ran: the result column is back to its start-up rows.
click "${Button2[@]}"
expect_clipboard results-after-clear "$startup_results"
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+z
copy_entry_memo
# As 計算 left it: its join made 500 of 300+200.
expect_clipboard undone '1200\r\n700*3\r\n500\r\nnote'
echo "ok: 消去, then Ctrl+Z gives the list back"

# F6 from the entry memo to the result column: Ctrl+A Ctrl+C there copies
# the column (at start-up, as 消去 left it).
click "${memo_b[@]}"
xdotool key --window "$window" F6
sleep 0.5
xdotool key --window "$window" ctrl+a ctrl+c
expect_clipboard result-column-after-f6 "$startup_results"
# Typing there changes nothing; F6 again goes back to the entry memo, where
# typing lands at its caret.
xdotool type --window "$window" --delay 30 '9'
xdotool key --window "$window" F6
sleep 0.5
xdotool key --window "$window" ctrl+End
xdotool type --window "$window" --delay 30 'X'
copy_entry_memo
expect_clipboard entry-after-f6-back '1200\r\n700*3\r\n500\r\nnoteX'
click "${Button2[@]}"
expect_clipboard result-column-unchanged "$startup_results"
echo "ok: F6 between the entry memo and the result column"

end_with_status_0 20
echo "ok: End, exit status 0"
