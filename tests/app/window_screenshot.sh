#!/usr/bin/env bash
# The game in a real window under Xvfb: it plays and writes a screenshot of what it drew.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing"
    echo "0 passed, 1 failed"
    exit 1
fi
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay --scene 3 --level 2 --seed 4 \
    --seconds 8 --save-dir "$dir/save" --screenshot "$dir/shot.png" >/dev/null 2>"$dir/err"
code=$?
fail=0
[ $code -eq 0 ] || { echo "FAIL: windowed run exited $code"; cat "$dir/err"; fail=1; }
size=$(stat -c %s "$dir/shot.png" 2>/dev/null || echo 0)
# A flat or empty frame compresses to almost nothing; a drawn battle does not.
[ "$size" -gt 50000 ] || { echo "FAIL: screenshot missing or blank ($size bytes)"; fail=1; }
[ -n "${ZA_SCREENSHOT_DIR:-}" ] && cp "$dir/shot.png" "$ZA_SCREENSHOT_DIR/window.png"
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
