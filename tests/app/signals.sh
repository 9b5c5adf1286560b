#!/usr/bin/env bash
# A polite stop (SIGTERM, or Ctrl+C's SIGINT) ends the game cleanly: it saves first, prints its
# closing save line and exits 0, headless and in a window under Xvfb. The run is otherwise
# endless (real time, no --frames or --seconds), so only the signal can end it.
set -u
bin=$1
dir=$(mktemp -d)
trap 'kill -9 "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail=0
pid=

# stop LABEL SIGNAL COMMAND...: starts the game, waits for its first printed line, signals it and
# gives it 30 seconds to be gone.
stop() {
    local label=$1 sig=$2 game out=$dir/$1.out err=$dir/$1.err
    shift 2
    "$@" >"$out" 2>"$err" &
    pid=$!
    for _ in $(seq 600); do
        [ -s "$out" ] && break
        sleep 0.1
    done
    game=$pid
    # Under xvfb-run the game is the wrapper's child.
    [ "$1" = xvfb-run ] && game=$(pgrep -P "$pid" -x zorbul-arena || echo "$pid")
    if [ ! -s "$out" ]; then
        echo "FAIL: $label: no line printed within a minute"
        fail=1
        return
    fi
    kill -"$sig" "$game"
    local code=
    for _ in $(seq 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            code=$?
            break
        fi
        sleep 0.1
    done
    if [ -z "$code" ]; then
        echo "FAIL: $label: still running 30 s after SIG$sig"
        fail=1
        return
    fi
    local balance coins
    balance=$(sed -n 's/^save: balance=\([0-9]*\) .*/\1/p' "$out")
    coins=$(sqlite3 "$dir/$label/save.db" "SELECT value FROM settings WHERE key = 'Coins'")
    if [ "$code" != 0 ] || [ -z "$balance" ] || [ "$balance" != "$coins" ]; then
        echo "FAIL: $label: after SIG$sig exit $code, closing line balance '${balance}'," \
            "the save holds '${coins}'"
        tail -5 "$err"
        fail=1
    fi
}

for sig in TERM INT; do
    stop "headless-$sig" "$sig" "$bin" --headless --autoplay --save-dir "$dir/headless-$sig"
done
if command -v xvfb-run >/dev/null; then
    # A window loads Mesa, whose own allocations are still held at exit: under AddressSanitizer
    # the leak check stays off for this run (a leak report would end it before its closing line).
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 stop window-TERM TERM \
        xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay --save-dir "$dir/window-TERM"
fi
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
