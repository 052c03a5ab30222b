# Starts mitoka on an X server of its own (Xvfb) for scripts that drive the
# real window. Sourced, not run. After `xvfb_window_start path/to/mitoka`:
# DISPLAY names the server, $window is the window's id, $app_pid the
# program's process and $work a scratch folder; all of it ends on exit.

work=$(mktemp -d)
xvfb_pid=
app_pid=
window=
xvfb_window_cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap xvfb_window_cleanup EXIT

# Returns non-zero, with a message on standard error, when the server or the
# window did not come up in time.
xvfb_window_start() {
    local mitoka=$1
    # Xvfb picks a free display number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local tenth
    for tenth in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"

    env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$mitoka" 2>"$work/mitoka.log" &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ミトカ勘定プログラム$' | head -n1)
    if [ -z "$window" ]; then
        echo "the window did not appear: $(cat "$work/mitoka.log")" >&2
        return 1
    fi
}
