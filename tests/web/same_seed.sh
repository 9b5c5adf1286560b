#!/usr/bin/env bash
# One seed, one game: seeded headless autoplay prints the same lines from the desktop build
# and from the browser build run under node: every menu step, battle, result, kill and coin.
# The draws are the game's own; what still parts the two is the C library's maths (glibc's
# against musl's sines and roots, in their last bit), which moves a battle's end by a frame or
# two: its length (seconds=) is left out of the comparison, and so is its prize (coins=), drawn
# once it ends from a stream the battle's frames have drawn from. Over longer battles that last
# bit can change a later draw, so what must match is every line up to the end of the first
# battle (the menus, the wheel, the daily reward and one whole battle: its side, result, kills
# and who was left standing); the rest is reported.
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
        sed -E 's/ seconds=[0-9.]*$//; /^battle: /s/ coins=[-+][0-9]+//' "$dir/$side-$seed.txt" \
            >"$dir/$side-$seed.cmp"
    done
    first=$(grep -n -m1 '^battle: ' "$dir/native-$seed.cmp" | cut -d: -f1)
    if [ "$battles" -gt 0 ] && diff "$dir/native-$seed.cmp" "$dir/web-$seed.cmp" >"$dir/diff"; then
        echo "seed $seed: the same $(wc -l <"$dir/native-$seed.txt") lines ($battles battles)"
        passed=$((passed + 1))
    elif [ "$battles" -gt 0 ] &&
        cmp -s <(head -n "$first" "$dir/native-$seed.cmp") <(head -n "$first" "$dir/web-$seed.cmp"); then
        echo "seed $seed: the same first $first lines, to the end of the first battle; later:"
        head -n 6 "$dir/diff"
        passed=$((passed + 1))
    else
        echo "FAIL: seed $seed: $battles battles natively; the lines differ:"
        head -n 20 "$dir/diff"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
