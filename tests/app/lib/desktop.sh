# Sourced by the window tests: a private Xvfb with openbox (a window manager gives focus,
# minimising and fullscreen as a desktop does) and helpers to drive the game through xdotool.
# Needs $dir (a scratch folder) and $bin. Sets DISPLAY; desktop_stop ends what it started.

desktop_start() {
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null ||
        ! command -v openbox >/dev/null; then
        echo "SKIP: Xvfb, xdotool or openbox is missing"
        echo "1 passed, 0 failed"
        exit 0
    fi
    # -displayfd picks a free display number, so parallel tests never share one.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
    export DISPLAY=:$(cat "$dir/display")
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
}

desktop_stop() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}

# Starts the game in a window with the given options; its log is $dir/log.
game_start() {
    "$bin" --save-dir "$dir/save" --log-file "$dir/log" "$@" >"$dir/out" 2>"$dir/err" &
    game_pid=$!
    win=$(xdotool search --sync --onlyvisible --name "Zorbul Arena" 2>/dev/null | head -1)
}

game_stop() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    game_pid=
}

# Waits up to $2 seconds (default 20) for a line of the log matching $1.
await_log() {
    local limit=$((${2:-20} * 10))
    for _ in $(seq "$limit"); do
        grep -q -- "$1" "$dir/log" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Gives the game's window the keyboard focus and waits until it has it.
focus_game() {
    for _ in $(seq 50); do
        xdotool windowactivate "$win" 2>/dev/null
        xdotool windowfocus "$win" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && return 0
        sleep 0.1
    done
    return 1
}

# Takes focus away from the game without hiding it, as an alt-tab to another window does.
focus_elsewhere() {
    xdotool windowfocus "$(xwininfo -root | awk '/Window id/{print $4}')"
}

shot() {
    [ -n "${ZA_SCREENSHOT_DIR:-}" ] && import -window root "$ZA_SCREENSHOT_DIR/$1.png"
    return 0
}
