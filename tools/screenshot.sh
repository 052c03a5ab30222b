#!/bin/bash
# Makes docs/screenshot.png: the window on a virtual X display (Xvfb) after
# "計算" on the start-up text.
#
# Usage: tools/screenshot.sh [path/to/mitoka] [output.png]
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mitoka=${1:-$root/build-app/src/app/mitoka}
output=${2:-$root/docs/screenshot.png}

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$mitoka" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ミトカ勘定プログラム$' | head -n1)

# Press "計算", then rest the pointer off the window so that no hint shows.
xdotool mousemove --window "$window" 132 332 click 1
xdotool mousemove 0 0
# Wait until the total is drawn: the window's pixels stop changing.
previous=
for _ in $(seq 50); do
    current=$(import -window "$window" rgb:- | md5sum)
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
done
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
