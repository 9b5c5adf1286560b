#!/usr/bin/env bash
# Headless autoplay from the splash: on the first run the bot names itself in the name box, runs
# its menu errands, then goes through PLAY and level selection into a battle; the same seed and
# clock replay it.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

run() {
    "$bin" --headless --autoplay --seed 4 --now "2026/12/24 09:30:00" --seconds 240 \
        --save-dir "$dir/$1" >"$dir/$1.out" 2>/dev/null
}
run a
check '[ $? -eq 0 ]' "autoplay run exited non-zero"
run b
key() { sqlite3 "$dir/a/save.db" "select value from settings where key='$1'"; }
check '[ "$(key PlayerName)" = "Autoplay Bot" ]' "the first run stored the name '$(key PlayerName)'"
check '[ "$(key firstTime)" = "2" ]' "firstTime is '$(key firstTime)', expected 2"
check '[ "$(key SelectedAvatar)" = "0" ]' "SelectedAvatar is '$(key SelectedAvatar)'"
check 'grep -q "^battle: result=" "$dir/a.out"' "the bot never reached the end of a battle"
check 'cmp -s "$dir/a.out" "$dir/b.out"' "the same seed and clock gave different runs"

[ $fail = 0 ] && echo "1 passed, 0 failed" || { cat "$dir/a.out"; echo "0 passed, 1 failed"; }
exit $fail
