#!/usr/bin/env bash
# --frame-stats: a headless autoplay from a fresh save writes one well-formed line for every
# screen a first run goes through, the frames add up to the run's frames, and the store line
# counts the saves the run made.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
frames=14000
"$bin" --headless --autoplay --frames $frames --seed 2 --save-dir "$dir/save" \
    --frame-stats "$dir/stats" >"$dir/out" 2>&1 || { echo "FAIL: the run exited $?"; fail=1; }
num='[0-9]+\.[0-9]{2}'
if grep -Evq "^(frames: screen=[a-z-]+ frames=[0-9]+ p50=$num p95=$num p99=$num max=$num|store: saves=[0-9]+ main_thread_max=$num)$" "$dir/stats"; then
    echo "FAIL: a malformed line:"
    cat "$dir/stats"
    fail=1
fi
for screen in splash menu menu-panel level-select fighter-choice battle end-panel; do
    grep -q "^frames: screen=$screen " "$dir/stats" || {
        echo "FAIL: no line for $screen"
        fail=1
    }
done
total=$(awk '$1 == "frames:" { sub("frames=", "", $3); n += $3 } END { print n }' "$dir/stats")
[ "$total" = $frames ] || { echo "FAIL: the screens count $total frames of $frames"; fail=1; }
saves=$(sed -n 's/^store: saves=\([0-9]*\) .*/\1/p' "$dir/stats")
[ "${saves:-0}" -ge 1 ] || { echo "FAIL: the store line counts no saves"; fail=1; }
[ $fail = 0 ] || cat "$dir/stats"
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
