#!/bin/bash
# Makes docs/screenshot.png: the window under a window manager (openbox) on
# a virtual X display (Xvfb) after "計算" on the start-up text, the whole
# screen with the window's title bar and border.
#
# Usage: tools/screenshot.sh [path/to/mitoka] [output.png]
# Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mitoka=${1:-$root/build/src/app/mitoka}
output=${2:-$root/docs/screenshot.png}

xvfb_screen=520x480x24
source "$root/tools/xvfb_window.sh"
xvfb_window_start "$mitoka" openbox

# Press "計算", then rest the pointer off the window so that no hint shows.
xdotool mousemove --window "$window" 132 332 click 1
xdotool mousemove 0 0
# Wait until the total is drawn: the window's pixels stop changing.
previous=
for _ in $(seq 50); do
    current=$(import -window root rgb:- | md5sum)
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
done
mkdir -p "$(dirname "$output")"
import -window root "$output"
echo "wrote $output"
