#!/bin/bash
# The window under a real window manager (openbox on Xvfb): its window
# class as the desktop entry names it, and the outer frames of the window
# and of the maker's message box, title bar and border included, centred on
# the screen.
#
# Usage: xvfb_desktop_check.sh path/to/mitoka path/to/desktop-entry
# Exits 77 (skipped) when a tool is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka path/to/desktop-entry}
desktop_entry=${2:?usage: $0 path/to/mitoka path/to/desktop-entry}
for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# xprop shows UTF-8 names as text only in a UTF-8 locale; a fresh machine
# may have none set.
export LC_ALL=C.UTF-8

xvfb_screen=1280x1024x24
source "$(dirname "$0")/../../tools/xvfb_window.sh"

xvfb_window_start "$mitoka" openbox || fail "no window on Xvfb under openbox"

# The window class: ASCII, and the one the desktop entry expects, so that
# desktops group the window with its entry. The taskbar text is the icon text.
wm_class=$(grep -m1 '^StartupWMClass=' "$desktop_entry" | cut -d= -f2)
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"mitoka\", \"$wm_class\"" ] || fail "window class: $class"
LC_ALL=C grep -q '^[ -~]*$' <<<"$class" || fail "window class is not ASCII: $class"
xprop -id "$window" _NET_WM_ICON_NAME | grep -q '"ヌエラ"$' || fail "icon text"
echo "ok: window class $class"

# The outer frame of window $1 (x y width height), from its client area and
# the frame extents the window manager puts on it.
frame_of() {
    local info extents x y w h left right top bottom
    info=$(xwininfo -id "$1") || return 1
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $top"
}

# True when window $1's frame has a title bar and is centred (to the pixel
# that halving an odd difference leaves).
centred() {
    local x y w h top
    read -r x y w h top <<<"$(frame_of "$1")" || return 1
    [ -n "$top" ] && [ "$top" -gt 0 ] || return 1
    local cx=$(((1280 - w) / 2)) cy=$(((1024 - h) / 2))
    [ "$x" -ge $((cx - 1)) ] && [ "$x" -le $((cx + 1)) ] &&
        [ "$y" -ge $((cy - 1)) ] && [ "$y" -le $((cy + 1)) ]
}

expect_centred() {
    local name=$1 id=$2
    for _ in $(seq 50); do
        centred "$id" && break
        sleep 0.1
    done
    centred "$id" || fail "$name is not centred: frame $(frame_of "$id") on 1280x1024"
    echo "ok: $name centred, frame (x y width height title) $(frame_of "$id")"
}

expect_centred "main window" "$window"

# The maker panel's double-click shows the box, captioned with the title.
xdotool mousemove --window "$window" 52 360 click --repeat 2 --delay 100 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ヌエラ$' | head -n1)
[ -n "$box" ] || fail "the maker's message box did not appear"
expect_centred "maker box" "$box"
# Enter closes the box, which has the focus.
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^ヌエラ$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^ヌエラ$' >/dev/null && fail "the maker box did not close"
echo "ok: maker box closed"
