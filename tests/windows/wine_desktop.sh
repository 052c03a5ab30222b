# The desktop of the window checks of mitoka.exe: a fresh Wine prefix (see
# wine_env.sh), Xvfb with openbox (which gives a clicked Wine window the
# keyboard focus), the program started on it, and helpers that click its
# controls and read the clipboard. Sourced, not run, after $mitoka and
# $helpers are set (helpers/ holds clipboard_text.exe, which prints the
# clipboard's code page 932 text as Windows programs see it, CR LF included).
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.

for tool in Xvfb openbox xdotool xclip xprop xwininfo iconv; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./check installs it)"
        exit 77
    fi
done
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/check_helpers.sh"

clipboard_text=$helpers/clipboard_text.exe

xvfb_pid=
openbox_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wine_env_cleanup
}
trap cleanup EXIT

wine_env_start || fail "Wine did not start"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$wine_work/display" 2>"$wine_work/xvfb.log" &
xvfb_pid=$!
wait_for 20 test -s "$wine_work/display" || fail "Xvfb did not start: $(cat "$wine_work/xvfb.log")"
export DISPLAY=":$(head -n1 "$wine_work/display")"
openbox >"$wine_work/openbox.log" 2>&1 &
openbox_pid=$!

# Starts mitoka.exe and waits for its window: sets $app_pid and $window.
start_mitoka() {
    "$wine" "$mitoka" >"$wine_work/mitoka.log" 2>&1 &
    app_pid=$!
    window=$(visible_window 60 '^ミトカ勘定プログラム$')
    [ -n "$window" ] || fail "the window did not appear: $(cat "$wine_work/mitoka.log")"
    xdotool windowactivate --sync "$window" 2>/dev/null
}

# The clipboard's text as Windows programs paste it, and as X11 programs
# get it (UTF-8 with LF line breaks) in code page 932.
clipboard_bytes() {
    "$wine" "$clipboard_text" 2>/dev/null
}
x11_clipboard_bytes() {
    xclip -o -selection clipboard 2>/dev/null | iconv -f UTF-8 -t CP932
}
clipboard_is() {
    cmp -s <(clipboard_bytes) "$1" && cmp -s <(x11_clipboard_bytes) <(sed 's/\r$//' "$1")
}
expect_clipboard() {
    printf "$2" >"$wine_work/$1"
    expect_clipboard_file "$1"
}
# Compares the clipboard with the file of that name in the scratch folder.
expect_clipboard_file() {
    local name=$1
    if ! wait_for 10 clipboard_is "$wine_work/$name"; then
        echo "expected:"
        od -c "$wine_work/$name" | head -n 20
        echo "clipboard:"
        clipboard_bytes | od -c | head -n 20
        echo "clipboard as X11 sees it:"
        x11_clipboard_bytes | od -c | head -n 20
        fail "clipboard after $name"
    fi
    echo "ok: $name ($(wc -c <"$wine_work/$name") bytes)"
}
# The entry memo's whole text, copied with the keyboard.
copy_entry_memo() {
    click "${memo_b[@]}"
    xdotool key --window "$window" ctrl+Home ctrl+shift+End ctrl+c
}
