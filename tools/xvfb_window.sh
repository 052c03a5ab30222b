# Starts mitoka on an X server of its own (Xvfb) for scripts that drive the
# real window. Sourced, not run. After `xvfb_window_start path/to/mitoka
# [window manager]`: DISPLAY names the server, $window is the window's id,
# $app_pid the program's process and $work a scratch folder; all of it ends
# on exit. With a window manager (openbox), windows get a title bar and a
# border as on a desktop. $xvfb_screen sets the screen's size.

source "$(dirname "${BASH_SOURCE[0]}")/check_helpers.sh"

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
window=
xvfb_screen=${xvfb_screen:-1024x768x24}
xvfb_window_cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap xvfb_window_cleanup EXIT

# Makes the executable script $1 the desktop's browser for web pages, in a
# desktop configuration of the script's own (xdg-open, and $BROWSER).
xvfb_test_browser() {
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications"
    chmod +x "$1"
    printf '[Desktop Entry]\nType=Application\nName=Test browser\nExec=%s %%u\nMimeType=text/html;\n' "$1" \
        >"$XDG_DATA_HOME/applications/test-browser.desktop"
    printf '[Default Applications]\ntext/html=test-browser.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
    export BROWSER=$1
}

# Types each line of $1 into the window $window, a Return after each.
xvfb_type_rows() {
    local line
    while IFS= read -r line; do
        xdotool type --window "$window" --delay 20 -- "$line"
        xdotool key --window "$window" Return
    done <<<"${1%$'\n'}"
}

# Returns non-zero, with a message on standard error, when the server or the
# window did not come up in time.
xvfb_window_start() {
    local mitoka=$1
    local manager=${2:-}
    # A display number that no X server uses, also not one that only listens
    # in the abstract socket namespace (a server of another file system
    # namespace, whose lock file is not seen here): clients would reach it.
    # Two scripts started together can pick the same number; the one whose
    # server finds it taken moves on to the next.
    local number=10 attempt tenth
    for attempt in $(seq 20); do
        while [ -e "/tmp/.X$number-lock" ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; do
            number=$((number + 1))
        done
        # Xvfb writes the number to fd 3 once it accepts clients.
        : >"$work/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        for tenth in $(seq 200); do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -s "$work/display" ] && break
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
        number=$((number + 1))
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"

    if [ -n "$manager" ]; then
        "$manager" >"$work/wm.log" 2>&1 &
        wm_pid=$!
        # The manager is ready once it names itself on the root window.
        for tenth in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
        if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            echo "$manager did not start on $DISPLAY: $(cat "$work/wm.log" "$work/xvfb.log")" >&2
            return 1
        fi
    fi

    env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$mitoka" 2>"$work/mitoka.log" &
    app_pid=$!
    window=$(visible_window 20 '^ミトカ勘定プログラム$')
    if [ -z "$window" ]; then
        echo "the window did not appear: $(cat "$work/mitoka.log")" >&2
        return 1
    fi
}
