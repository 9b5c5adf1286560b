#!/usr/bin/env bash
# Two copies of the game on one save folder: the second says the save is in use and writes
# nothing, so the first one's progress stands.
set -u
bin=$1
dir=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

"$bin" --headless --frames 2 --save-dir "$dir/save" >/dev/null 2>&1
sqlite3 "$dir/save/save.db" "insert or replace into settings values ('Coins', 4321)"
# The first copy keeps real time with no limit: it holds the save until it is stopped.
# It has its save open (and locked) once it has loaded its first scene; the lock file alone
# says nothing, as the run before left it behind.
"$bin" --headless --save-dir "$dir/save" --log-file "$dir/first.log" >/dev/null 2>&1 &
first=$!
for _ in $(seq 300); do
    grep -q "scene 0 loaded" "$dir/first.log" 2>/dev/null && break
    sleep 0.1
done
check 'grep -q "scene 0 loaded" "$dir/first.log"' "the first copy did not start in 30 s"
"$bin" --headless --autoplay --seconds 60 --seed 2 --save-dir "$dir/save" \
    --log-file "$dir/second.log" >"$dir/second.out" 2>&1
check '[ $? -eq 0 ]' "the second copy did not run on"
check 'grep -q "in use by another copy" "$dir/second.log"' "the second copy did not say the save is in use"
kill -TERM "$first"
wait "$first" 2>/dev/null
coins=$(sqlite3 "$dir/save/save.db" "select value from settings where key='Coins'")
check '[ "$coins" = 4321 ]' "the save holds $coins coins, expected the first copy's 4321"
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
