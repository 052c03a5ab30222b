#!/bin/bash
# The window on a real X desktop (Xvfb): its names as the desktop sees them,
# the Copy buttons pressed with xdotool and the clipboard read back with
# xclip as exact Shift-JIS bytes, and End ending the program with status 0.
#
# Usage: xvfb_clipboard_check.sh path/to/mitoka
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka}
for tool in Xvfb xdotool xclip xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

source "$(dirname "$0")/../../tools/xvfb_window.sh"

# xprop shows UTF-8 names as text only in a UTF-8 locale; a fresh machine
# may have no locale set at all.
export LC_ALL=C.UTF-8

source "$(dirname "$0")/../../tools/check_helpers.sh"

xvfb_window_start "$mitoka" || fail "no window on Xvfb"

# The names the desktop shows: caption and icon text (the window class is
# checked under a window manager, in xvfb_desktop_check.sh).
xprop -id "$window" _NET_WM_NAME | grep -q '"ミトカ勘定プログラム"$' || fail "window caption"
xprop -id "$window" _NET_WM_ICON_NAME | grep -q '"ヌエラ"$' || fail "icon text"

# The program icon (32 x 32) and a size that cannot change.
xprop -id "$window" _NET_WM_ICON | head -n1 | grep -q 'Icon (32 x 32)' || fail "program icon"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 358 by 378' || fail "minimum size"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'maximum size: 358 by 378' || fail "maximum size"

shift_jis_clipboard() {
    xclip -o -selection clipboard -t 'text/plain;charset=Shift_JIS' 2>/dev/null
}
clipboard_is() {
    cmp -s <(shift_jis_clipboard) "$1"
}
expect_clipboard() {
    local name=$1
    printf "$2" >"$work/$name"
    if ! wait_for 10 clipboard_is "$work/$name"; then
        shift_jis_clipboard | od -c | head -n 20
        fail "clipboard after $name"
    fi
    echo "ok: $name ($(wc -c <"$work/$name") bytes)"
}

denominations='\x8b\xe0\x8e\xed\r\n10000\r\n5000\r\n2000\r\n1000\r\n500\r\n100\r\n50\r\n10\r\n5\r\n1\r\n\x8d\x87\x8c\x76\r\n'
startup_results='\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n'
sample_results='\r\n0000\r\n000\r\n000\r\n1000\r\n2000\r\n1700\r\n50\r\n0\r\n\r\n\r\n4750'

# Something else on the clipboard first: Copy replaces it.
echo "held before" | xclip -selection clipboard -i
click "${Button1[@]}"
expect_clipboard denominations "$denominations"
# The same text as ordinary (UTF-8) text.
[ "$(xclip -o -selection clipboard | head -n1)" = $'金種\r' ] || fail "ordinary text"

click "${Button2[@]}"
expect_clipboard results-at-start-up "$startup_results"

click "${B_B_calc[@]}"
click "${Button2[@]}"
expect_clipboard results-after-calculate "$sample_results"

click "${B_B_Cls[@]}"
click "${Button2[@]}"
expect_clipboard results-after-clear "$startup_results"

click "${Button1[@]}"
expect_clipboard denominations-again "$denominations"

# End: the program ends at once, with status 0.
end_with_status_0 10
echo "ok: End, exit status 0"
