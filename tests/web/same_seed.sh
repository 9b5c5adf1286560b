#!/usr/bin/env bash
# One seed, one game: seeded headless autoplay prints the same lines from the desktop build
# and from the browser build run under node: every menu step, battle, result, kill and coin.
# The draws are the game's own; what still parts the two is the C library's maths (glibc's
# against musl's sines and roots, in their last bit), which moves a battle's end by a frame or
# two: its length (seconds=) is left out of the comparison. A long run can part further (seed
# 3 kept 25 of its 27 lines).
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$root/build-web/site
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
passed=0 failed=0
for seed in 1 2; do
    "$bin" --headless --autoplay --seed "$seed" --seconds 300 --save-dir "$dir/native-$seed" \
        >"$dir/native-$seed.txt" 2>/dev/null
    # The page's loader reads index.data beside it; node is started without its own fetch,
    # which this emscripten's loader would take for a browser's.
    (cd "$site" && node --no-experimental-fetch index.js --headless --autoplay --seed "$seed" \
        --seconds 300 >"$dir/web-$seed.txt" 2>/dev/null)
    battles=$(grep -c '^battle: ' "$dir/native-$seed.txt")
    for side in native web; do
        sed 's/ seconds=[0-9.]*$//' "$dir/$side-$seed.txt" >"$dir/$side-$seed.cmp"
    done
    if [ "$battles" -gt 0 ] && diff "$dir/native-$seed.cmp" "$dir/web-$seed.cmp" >"$dir/diff"; then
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
