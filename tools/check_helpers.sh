# Helpers of the check scripts that drive a window. Sourced, not run.

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to $1 seconds (in tenths) until the command after it succeeds.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    local i
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Prints the id of the first visible window whose title matches the
# extended regular expression $2, waiting up to $1 seconds for it. A window
# that goes away while xdotool walks the window tree (as Wine's start-up
# windows do) makes xdotool fail with BadWindow: it is asked again.
visible_window() {
    local tenths=$(($1 * 10)) found
    for ((; tenths > 0; tenths--)); do
        found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Where the window's controls are, in its client coordinates at 96 pixels
# per inch: the same in both windows, which share one layout.
Button1=(36 64)
Button2=(116 64)
B_B_wa=(28 332)
B_B_Cls=(76 332)
B_B_calc=(132 332)
Panel2=(52 360)
B_B_end=(132 360)
memo_b=(260 100)

# Clicks a point of the window $window given in its client coordinates;
# $3 is the mouse button (1 unless given).
click() {
    xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"
}

# Presses 終了 and expects the program $app_pid to end within $1 seconds
# with status 0.
end_with_status_0() {
    click "${B_B_end[@]}"
    wait_for "$1" sh -c "! kill -0 $app_pid 2>/dev/null" || fail "End did not end the program"
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "exit status $status"
}
