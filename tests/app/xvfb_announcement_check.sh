#!/bin/bash
# What the Qt window's announcements put on the accessibility bus (AT-SPI),
# as Orca hears them: on a desktop of its own (Xvfb, a D-Bus session and the
# accessibility bus), a listener sees the text given to announce() arrive,
# twice for the same text said twice; on Qt before 6.8 as a notification
# shown (object:state-changed:showing of role "notification", which Orca
# speaks), on later Qt as object:announcement. Then the real window: a list
# typed into the entry memo and 「計算」 pressed puts the total's sentence
# on the bus.
#
# Usage: xvfb_announcement_check.sh path/to/announcement_probe path/to/mitoka
# Exits 77 (skipped) when Xvfb, dbus-run-session, the accessibility bus or
# python3-pyatspi is missing.
set -u

probe=${1:?usage: $0 path/to/announcement_probe path/to/mitoka}
mitoka=${2:?usage: $0 path/to/announcement_probe path/to/mitoka}
python=/usr/bin/python3
launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -n1)
for tool in Xvfb dbus-run-session xprop xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./check installs it)"
        exit 77
    fi
done
if [ -z "$launcher" ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: at-spi2-core or python3-pyatspi is not installed (./check installs them)"
    exit 77
fi

if [ -z "${MITOKA_IN_SESSION:-}" ]; then
    # A session bus of its own, where the accessibility bus is started.
    MITOKA_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/../../tools/xvfb_window.sh"
export LC_ALL=C.UTF-8
# The bridge is on without a desktop that asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0

text='合計 4,750円、数えていない行 2 行'

# The listener first, so that it hears the first announcements.
cat >"$work/listen.py" <<'PYTHON'
import sys

import pyatspi
from gi.repository import GLib

wanted = sys.argv[1]
times = int(sys.argv[2])
heard = []


def on_event(event):
    try:
        role = event.source.getRoleName()
        name = event.source.name
    except Exception:
        return
    if event.type.startswith("object:announcement"):
        said = str(event.any_data)
    elif event.detail1 == 1 and role == "notification":
        said = name
    else:
        return
    print(f"{event.type} {role!r}: {said!r}", flush=True)
    if said == wanted:
        heard.append(said)
        if len(heard) == times:
            pyatspi.Registry.stop()


def give_up():
    print(f"heard {len(heard)} of {times} announcements", flush=True)
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                       "object:announcement")
GLib.timeout_add_seconds(40, give_up)
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
sys.exit(0 if len(heard) == times else 1)
PYTHON
# Starts the listener for $1 heard $2 times, writing to $work/heard.
listen() {
    : >"$work/heard"
    "$python" "$work/listen.py" "$1" "$2" >"$work/heard" 2>"$work/listen.log" &
    listener=$!
    wait_for 20 grep -q listening "$work/heard" || fail "the listener did not start: $(cat "$work/listen.log")"
}
listen "$text" 2

printf '#!/bin/sh\nexec "%s" "%s"\n' "$probe" "$text" >"$work/probe.sh"
chmod +x "$work/probe.sh"
xvfb_window_start "$work/probe.sh" || fail "no window on Xvfb"

wait "$listener"
status=$?
cat "$work/heard"
[ "$status" -eq 0 ] || fail "the announcement did not reach the bus: $(cat "$work/listen.log" "$work/mitoka.log")"
echo "ok: the announcement reached the accessibility bus"

# The real window: 計算 of a typed list says its total and the row it did
# not count.
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
env -u QT_QPA_PLATFORM "$mitoka" 2>"$work/mitoka.log" &
app_pid=$!
window=$(visible_window 20 '^ミトカ勘定プログラム$') || fail "no window of mitoka: $(cat "$work/mitoka.log")"
listen '合計 2,600円、数えていない行 1 行' 1
xdotool windowactivate --sync "$window" 2>/dev/null
click "${memo_b[@]}"
xdotool key --window "$window" ctrl+a Delete
xvfb_type_rows $'700*3\n300+200\n1,200\n'
click "${B_B_calc[@]}"
wait "$listener"
status=$?
cat "$work/heard"
[ "$status" -eq 0 ] || fail "no total on the bus after 計算: $(cat "$work/listen.log" "$work/mitoka.log")"
echo "ok: 計算 in the window puts its total on the accessibility bus"
