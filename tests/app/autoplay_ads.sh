#!/usr/bin/env bash
# With the simulated ad networks on, autoplay from the splash still replays: the same seed and
# the same --ads print the same battles and log the same ads; offline, no ad is shown at all.
# Interstitials are paced (none in the first battles, none just after another ad), so the run is
# long enough for a few.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

for run in a b; do
    "$bin" --headless --autoplay --seed 5 --seconds 1200 --ads fill=0.9,latency=1 \
        --save-dir "$dir/$run" --log-file "$dir/$run.log" >"$dir/$run.out" 2>/dev/null
    check '[ $? -eq 0 ]' "run $run exited non-zero"
done
check '[ "$(grep -c "^battle: result=" "$dir/a.out")" -ge 2 ]' "fewer than two battles were played"
check 'cmp -s "$dir/a.out" "$dir/b.out"' "the same seed and ads gave different battles"
check 'cmp -s "$dir/a.log" "$dir/b.log"' "the same seed and ads logged different lines"
check 'grep -q "Showing interstitial ad." "$dir/a.log"' "no interstitial was shown"
check 'grep -q "Interstitial ad full screen content closed." "$dir/a.log"' \
    "no interstitial was closed"
check 'grep -q "Init Success" "$dir/a.log"' "the placement network did not start"

"$bin" --headless --autoplay --seed 5 --seconds 120 --offline --save-dir "$dir/c" \
    --log-file "$dir/c.log" >"$dir/c.out" 2>/dev/null
check '[ $? -eq 0 ]' "the offline run exited non-zero"
check 'grep -q "Network Not Avaliable" "$dir/c.log"' "offline, the facade did not say so"
check '! grep -q "Showing interstitial ad\|full screen content opened" "$dir/c.log"' \
    "offline, an ad was shown"
check '[ "$(grep -c "^battle: result=" "$dir/c.out")" -ge 1 ]' "offline, no battle was played"

[ $fail = 0 ] && echo "1 passed, 0 failed" || { tail -20 "$dir/a.log"; echo "0 passed, 1 failed"; }
exit $fail
