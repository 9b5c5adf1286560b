#!/usr/bin/env bash
# One seed, one game: seeded headless autoplay prints the same lines from the desktop build
# and from the browser build run under node: every menu step, battle, result, kill, coin and
# battle length, to the hundredth of a second. The draws are the game's own and its sines,
# arc tangents and exponentials too (SameMath), so glibc and musl cannot part them.
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$root/build-web/site
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
passed=0 failed=0
for seed in 1 2 3; do
    "$bin" --headless --autoplay --seed "$seed" --seconds 300 --save-dir "$dir/native-$seed" \
        >"$dir/native-$seed.txt" 2>/dev/null &
    # The page's loader reads index.data beside it; node is started without its own fetch,
    # which this emscripten's loader would take for a browser's.
    (cd "$site" && node --no-experimental-fetch index.js --headless --autoplay --seed "$seed" \
        --seconds 300 >"$dir/web-$seed.txt" 2>/dev/null)
    wait
    battles=$(grep -c '^battle: ' "$dir/native-$seed.txt")
    if [ "$battles" -gt 0 ] && diff "$dir/native-$seed.txt" "$dir/web-$seed.txt" >"$dir/diff"; then
        echo "seed $seed: the same $(wc -l <"$dir/native-$seed.txt") lines ($battles battles)"
        passed=$((passed + 1))
    else
        echo "FAIL: seed $seed: $battles battles natively; the lines differ:"
        head -n 20 "$dir/diff"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
