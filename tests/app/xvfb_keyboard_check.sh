#!/bin/bash
# The window's keys on a real X desktop (Xvfb with openbox), pressed with
# xdotool: Shift+F10 in the entry memo opens its right-click menu (a popup
# menu window of the program appears, and Escape closes it); F6 moves the
# focus to the result column, where Ctrl+A Ctrl+C copies the column, and
# back to the entry memo, where typing goes on.
#
# Usage: xvfb_keyboard_check.sh path/to/mitoka
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xclip, xprop or xwininfo
# is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka}
for tool in Xvfb openbox xdotool xclip xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./check installs it)"
        exit 77
    fi
done
export LC_ALL=C.UTF-8
source "$(dirname "$0")/../../tools/xvfb_window.sh"

xvfb_window_start "$mitoka" openbox || fail "no window on Xvfb under openbox"

# Whether a menu of the program is shown: a viewable override-redirect
# window of its class, larger than the helper windows Qt keeps.
menu_shown() {
    local id info
    for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "mitoka": ("mitoka".*/\1/p'); do
        info=$(xwininfo -id "$id" 2>/dev/null)
        grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Override Redirect State: yes' <<<"$info" &&
            [ "$(sed -n 's/^ *Width: //p' <<<"$info")" -gt 20 ] && return 0
    done
    return 1
}

click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xvfb_type_rows $'1200\n700*3'
menu_shown && fail "a menu is open before Shift+F10"
xdotool key shift+F10
wait_for 10 menu_shown || fail "Shift+F10 opened no menu"
xdotool key Escape
menu_closed() { ! menu_shown; }
wait_for 10 menu_closed || fail "Escape did not close the menu"
echo "ok: Shift+F10 opens the right-click menu"

# F6: the result column takes the focus (its start-up rows are copied).
xdotool key F6
sleep 0.3
echo held | xclip -selection clipboard -i
xdotool key --window "$window" ctrl+a ctrl+c
wait_for 10 sh -c 'xclip -o -selection clipboard 2>/dev/null | grep -qx 0000' ||
    fail "after F6 Ctrl+A Ctrl+C copied: $(xclip -o -selection clipboard 2>/dev/null)"
xclip -o -selection clipboard | grep -q 700 && fail "F6 left the focus in the entry memo"
# F6 again: the entry memo, where typing goes on.
xdotool key F6
sleep 0.3
xdotool key --window "$window" ctrl+End
xdotool type --window "$window" --delay 20 -- '+1'
echo held | xclip -selection clipboard -i
xdotool key --window "$window" ctrl+a ctrl+c
wait_for 10 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf "1200\n700*3\n+1")" ]' ||
    fail "after F6 back the entry memo reads: $(xclip -o -selection clipboard 2>/dev/null | od -c | head)"
echo "ok: F6 between the entry memo and the result column"
