#!/bin/bash
# The sheets that Ctrl+P hands to the browser, on a real X desktop (Xvfb),
# however the program ends: a browser that starts slowly still gets the page
# when 終了 comes half a second after Ctrl+P; SIGTERM is a clean quit that
# deletes the program's sheets; after SIGKILL the next start deletes the
# sheet left behind, but never one that a running copy holds; and the loss
# of the X server deletes them too. Each sheet is kept for the first seconds
# (frontend::SheetOpeningTime, 10 s), while a browser may still be opening
# it, so the script waits past that where it matters.
#
# Usage: xvfb_sheet_files_check.sh path/to/mitoka path/to/mitoka-calc
# Exits 77 (skipped) when a tool is missing.
set -u

mitoka=${1:?usage: $0 path/to/mitoka path/to/mitoka-calc}
calc=${2:?usage: $0 path/to/mitoka path/to/mitoka-calc}
for tool in Xvfb xdotool xprop xdg-open; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
export LC_ALL=C.UTF-8
opening_time=10

source "$(dirname "$0")/../../tools/xvfb_window.sh"
source "$(dirname "$0")/../../tools/check_helpers.sh"

# The program's temporary folder is the test's own.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
sheets() { find "$TMPDIR" -maxdepth 1 -name 'mitoka-sheet-*.html' | sort; }

# The desktop's browser: a script that waits $work/delay seconds, as a
# browser does while it starts, then keeps a copy of the page it was given.
echo 0 >"$work/delay"
cat >"$work/browser" <<SCRIPT
#!/bin/sh
sleep "\$(cat "$work/delay")"
cp "\${1#file://}" "$work/opened.html.part" && mv "$work/opened.html.part" "$work/opened.html"
SCRIPT
xvfb_test_browser "$work/browser"

memo='1200'
expected=$work/expected.html
printf '%s' "$memo" | "$calc" --sheet >"$expected"

# Types the memo into the window $window and prints the sheet; waits for the
# browser when $1 says so.
print_sheet() {
    rm -f "$work/opened.html"
    click "${memo_b[@]}"
    xdotool key --window "$window" ctrl+a Delete
    xdotool type --window "$window" --delay 20 -- "$memo"
    # Ctrl+P from the keyboard, to the window that has the focus since the
    # click: after a Ctrl+P sent to the window (key --window), Qt takes no
    # key in the dialog it opens.
    xdotool key ctrl+p
    # Enter on the dialog of the sheet's title that Ctrl+P opens first, once
    # it has the keyboard (without a window manager, it takes it itself).
    dialog=$(visible_window 10 '^金種表の表題') || fail "Ctrl+P showed no title dialog"
    wait_for 10 sh -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $dialog ]" ||
        fail "the title dialog did not get the keyboard"
    xdotool key Return
    wait_for 10 sh -c "! xdotool search --onlyvisible --name '^金種表の表題' >/dev/null 2>&1" ||
        fail "Enter did not close the title dialog"
    wait_for 10 sh -c "[ -n \"\$(find '$TMPDIR' -maxdepth 1 -name 'mitoka-sheet-*.html')\" ]" ||
        fail "Ctrl+P wrote no sheet"
    if [ "${1:-}" = wait ]; then
        wait_for 20 test -s "$work/opened.html" || fail "Ctrl+P opened no browser"
        cmp -s "$work/opened.html" "$expected" || fail "the browser got another page"
    fi
}

# Starts another copy of the program on the same display; sets app_pid and
# window.
start_again() {
    env -u QT_QPA_PLATFORM "$mitoka" 2>>"$work/mitoka.log" &
    app_pid=$!
    window=
    local tenth
    for tenth in $(seq 200); do
        window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^ミトカ勘定プログラム$' 2>/dev/null | head -n1)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "the window did not appear again: $(cat "$work/mitoka.log")"
}

ended_by() {
    local pid=$1
    wait_for 10 sh -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end"
    wait "$pid"
}

xvfb_window_start "$mitoka" || fail "no window on Xvfb"

# 終了 half a second after Ctrl+P, the browser taking 2 s to start: it
# still gets the page, and the sheet is left for the next start.
echo 2 >"$work/delay"
print_sheet
sheet=$(sheets)
sleep 0.5
end_with_status_0 10
wait_for 10 test -s "$work/opened.html" || fail "the browser never got the page: $(sheets)"
cmp -s "$work/opened.html" "$expected" || fail "the browser got another page"
[ -e "$sheet" ] || fail "the sheet was deleted before the browser could open it"
echo "ok: 終了 0.5 s after Ctrl+P, a browser that starts in 2 s gets the page"
echo 0 >"$work/delay"

# The next start deletes it once it is old enough, but not a sheet that a
# running copy holds, however old.
sleep "$opening_time"
start_again
wait_for 5 sh -c "[ ! -e '$sheet' ]" || fail "the next start left the sheet of an ended run: $sheet"
echo "ok: the next start deletes the sheet that an ended run left"
first_pid=$app_pid first_window=$window
print_sheet wait
held=$(sheets)
sleep "$opening_time"
start_again
second_pid=$app_pid second_window=$window
sleep 1
[ -e "$held" ] || fail "a new start deleted the sheet of a running copy"
echo "ok: a new start leaves the sheet of a running copy"

# SIGTERM ends the copy as 終了 does, and its sheet, old enough now, goes.
kill -TERM "$first_pid"
ended_by "$first_pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: exit status $status"
[ ! -e "$held" ] || fail "SIGTERM left the sheet: $held"
echo "ok: SIGTERM is a clean quit that deletes the sheet"

# SIGKILL leaves the sheet; the next start deletes it.
window=$second_window
print_sheet wait
killed=$(sheets)
kill -KILL "$second_pid"
ended_by "$second_pid"
[ -e "$killed" ] || fail "no sheet left after SIGKILL, so the check would prove nothing"
sleep "$opening_time"
start_again
wait_for 5 sh -c "[ ! -e '$killed' ]" || fail "the next start left the sheet of a killed run: $killed"
echo "ok: after SIGKILL, the next start deletes the sheet"

# The X server goes away (as at the end of a session): the program ends and
# deletes its sheet.
print_sheet wait
lost=$(sheets)
sleep "$opening_time"
kill "$xvfb_pid"
ended_by "$app_pid"
app_pid= xvfb_pid=
[ ! -e "$lost" ] || fail "the loss of the X server left the sheet: $lost"
echo "ok: the loss of the X server deletes the sheet"
