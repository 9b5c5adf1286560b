#!/usr/bin/env bash
# The whole game from a fresh save, as the autoplay bot plays it: headless (twice, to see the same
# seed, clock and ads replay the same lines) and in a real window under Xvfb (E2E_WINDOW=0 skips it).
# After each run the save is read key by key with the sqlite3 client and held against the lines:
# the balance is the start plus every coins=+N and coins=-N, the characters and wearables bought
# are owned, the cap bought is worn, the fighter bought is selected, the settings step and the
# daily claim are stored, every map's progress is what the won battles opened, and the maps open
# are map 0 and those the lines saw unlocked. The headless runs must lose a battle, come back once
# through the revive ad and lose again after it (the offer declined or a second knock-out), and
# open a map. The log may hold error lines only for ads that failed to load or show.
#   bash tests/app/end_to_end.sh build/zorbul-arena
set -u
bin=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$here/assets/data
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
now="2026/12/24 09:30:00"

# The coins a fresh save starts with: the first run's grant, before the bot does anything.
"$bin" --headless --frames 5 --save-dir "$dir/fresh" >/dev/null 2>&1
start=$(sqlite3 "$dir/fresh/save.db" "SELECT value FROM settings WHERE key = 'Coins'")

# character NAME: its place in the roster.
character() {
    grep -oE '"Name": *"[A-Za-z]+"' "$data/roster.json" | cut -d'"' -f4 | grep -nx "$1" |
        cut -d: -f1 | awk '{ print $1 - 1 }'
}

# check RUN STEP...: the printed lines of RUN against its save; each STEP a line it must print.
check_run() {
    local run=$1 out=$dir/$1.out db=$dir/$1/save.db log=$dir/$1.log
    shift
    local bad=0
    expect() { if ! eval "$1"; then echo "FAIL ($run): $2"; bad=1; fi; }
    key() {  # key NAME [DEFAULT]: the stored value, or DEFAULT when the key is absent
        local v
        v=$(sqlite3 "$db" "SELECT value FROM settings WHERE key = '$1'")
        echo "${v:-${2:-}}"
    }

    expect '[ "$(sqlite3 "$db" "PRAGMA quick_check")" = ok ]' "the save fails quick_check"
    expect '! grep -qvE "^(menu|shop|ad|battle|level|quest|save): " "$out"' \
        "a line of no known step: $(grep -vE '^(menu|shop|ad|battle|level|quest|save): ' "$out" | head -1)"
    for step in "$@" "^save: "; do
        expect 'grep -qE "$step" "$out"' "no line matches '$step'"
    done
    # The settings step: its line says the sound levels it left stored.
    local music sfx
    read -r music sfx <<<"$(sed -n 's/^menu: settings music=\([0-9-]*\) sfx=\([0-9-]*\)$/\1 \2/p' "$out")"
    expect '[ -n "$music" ] && [ "$(key Music 3)" = "$music" ] && [ "$(key Sfx 3)" = "$sfx" ]' \
        "settings said music=${music:-?} sfx=${sfx:-?}, the save holds $(key Music 3) and $(key Sfx 3)"

    # Coins: the start, plus what every line brought, minus what it spent.
    local moved
    moved=$(awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^coins=[+-][0-9]+$/) sum += substr($i, 7) }
        END { print sum + 0 }' "$out")
    expect '[ "$(key Coins)" = "$((start + moved))" ]' \
        "the save holds $(key Coins) coins, the lines say $start + ($moved) = $((start + moved))"

    # Characters: the free one and every one bought, no other; the last one bought is selected.
    local owned="0" sel=0 name n
    for name in $(sed -n 's/^shop: buy character=\([A-Za-z]*\) .*/\1/p' "$out"); do
        owned="$owned $(character "$name")"
    done
    for name in $(sed -n 's/^shop: select character=\([A-Za-z]*\)$/\1/p' "$out"); do
        sel=$(character "$name")
    done
    local got
    got=$(sqlite3 "$db" "SELECT substr(key, 5) FROM settings WHERE key GLOB 'Cars[0-9]*' AND
        value = 1 ORDER BY CAST(substr(key, 5) AS INTEGER)" | paste -sd' ')
    expect '[ "$got" = "$(echo $owned | tr " " "\n" | sort -n | paste -sd" ")" ]' \
        "owned characters are '$got', the lines bought '$owned'"
    expect '[ "$(key SelectedPlayer 0)" = "$sel" ]' \
        "selected is $(key SelectedPlayer 0), the lines selected $sel"

    # Wearables: exactly the caps bought are unlocked, and the selected fighter wears the last.
    local caps cap
    caps=$(sed -n 's/^shop: buy wearable=Caps\[\([0-9]*\)\] .*/\1/p' "$out" | sort -n | paste -sd' ')
    got=$(sqlite3 "$db" "SELECT substr(key, 16) FROM settings WHERE key GLOB 'Item0isUnlocked*'
        AND value = 1 ORDER BY CAST(substr(key, 16) AS INTEGER)" | paste -sd' ')
    expect '[ "$got" = "$caps" ]' "unlocked caps are '$got', the lines bought '$caps'"
    local others
    others=$(sqlite3 "$db" "SELECT key FROM settings WHERE key GLOB 'Item[12]isUnlocked*'
        AND value = 1" | paste -sd' ')
    expect '[ -z "$others" ]' "glasses or gloves unlocked that were never bought: $others"
    cap=$(sed -n 's/^shop: equip wearable=Caps\[\([0-9]*\)\]$/\1/p' "$out" | tail -1)
    expect '[ "$(key "Item${sel}0" -1)" = "${cap:--1}" ]' \
        "fighter $sel wears cap $(key "Item${sel}0" -1), the lines equipped ${cap:-none}"

    # The daily claim: day 1 of the streak, stamped with the run's clock.
    expect '[ "$(key lastReward)" = 0 ]' "the daily streak is at $(key lastReward), expected 0"
    expect '[[ "$(key lastRewardTime)" == "2026/12/24 "* ]]' \
        "the daily claim is stamped $(key lastRewardTime)"

    # Progress: each win of a map's highest open level opens the next one.
    local expected
    expected=$(awk '
        { for (i = 1; i <= NF; i++) {
              if ($i ~ /^map=/) map = substr($i, 5)
              if ($i ~ /^level=/) level = substr($i, 7) } }
        $1 == "battle:" && $2 == "result=won" && level == open[map] + 0 { open[map]++ }
        END { printf "%d,%d,%d,%d,%d", open[0], open[1], open[2], open[3], open[4] }' "$out")
    got=$(for m in 0 1 2 3 4; do v=$(key "uLevels$m"); echo "${v:-0}"; done | paste -sd,)
    # A win the run ended in the middle of has saved its unlock and its prize, not its line.
    if [ "$(key PendingPrize)" -gt 0 ] 2>/dev/null; then
        local ahead
        ahead=$(awk -F, -v e="$expected" 'BEGIN { split(e, x, ",") }
            { for (m = 1; m <= 5; m++) d += $m - x[m]; print d }' <<<"$got")
        [ "$ahead" = 1 ] && expected=$got
    fi
    expect '[ "$got" = "$expected" ]' "maps' progress is $got, the won battles opened $expected"

    # Maps: open in the save are map 0 and those the lines saw unlocked, no other.
    local said maps
    said=$(sed -n 's/^menu: map unlocked map=\([0-9]*\)$/\1/p' "$out" | sort -n | paste -sd' ')
    maps=$(sqlite3 "$db" "SELECT substr(key, 5) FROM settings WHERE key GLOB 'Mode[1-9]*' AND
        value = 1 ORDER BY CAST(substr(key, 5) AS INTEGER)" | paste -sd' ')
    expect '[ "$maps" = "$said" ]' "maps open in the save are '$maps', the lines unlocked '$said'"
    # A revive ends in its own battle's line: the same map and level.
    expect '! awk '"'"'$1 == "ad:" && $2 == "revive" { want = $3 " " $4; next }
        $1 == "battle:" && want != "" { if ($3 " " $4 != want) bad = 1; want = "" }
        END { exit !bad }'"'"' "$out"' "a revive's battle ended on another map or level"

    # The closing line says what the save says.
    expect 'grep -q "^save: balance=$(key Coins 0) .* selected=$(key SelectedPlayer 0) .*unlocked=$got streak=$(key lastReward) player_level=$(key PlayerLevel 1) xp=$(key Xp 0) quests_done=$(key QuestsDone 0)$" "$out"' \
        "the closing line does not match the save: $(tail -1 "$out")"

    # The player level: each level line is the next level, the last one the level stored; each
    # quest line a quest done.
    local levels
    levels=$(sed -n 's/^level: up level=\([0-9]*\) .*/\1/p' "$out" | paste -sd' ')
    expect '[ "$levels" = "$(seq -s" " 2 "$(key PlayerLevel 1)")" ]' \
        "the level lines say '$levels', the save is at level $(key PlayerLevel 1)"
    expect '[ "$(grep -c "^quest: done " "$out")" = "$(key QuestsDone 0)" ]' \
        "$(grep -c "^quest: done " "$out") quest lines, the save has $(key QuestsDone 0) done"

    # Errors: only ads that could not load or show.
    expect '! grep "^\[error\]" "$log" | grep -qvE "ad failed to (load an ad|open full screen content)|ad is not ready yet"' \
        "an error line: $(grep '^\[error\]' "$log" | grep -vE 'ad failed to (load an ad|open full screen content)|ad is not ready yet' | head -1)"

    if [ $bad != 0 ]; then
        cat "$out"
        fail=1
    fi
}

for run in a b; do
    "$bin" --headless --autoplay --seed 3 --now "$now" --ads fill=0.9,latency=0.5 --seconds 1200 \
        --save-dir "$dir/$run" --log-file "$dir/$run.log" >"$dir/$run.out" 2>"$dir/$run.err"
    [ $? -eq 0 ] || {
        echo "FAIL: headless run $run exited non-zero"
        tail -40 "$dir/$run.err"
        fail=1
    }
done
check_run a "^menu: daily reward day=1 coins=\+" "^menu: spin free coins=\+" "^ad: free coins " \
    "^shop: buy character=" "^shop: select character=" "^shop: buy wearable=Caps" \
    "^shop: equip wearable=Caps" "^battle: result=won" "^battle: result=[a-z]+ map=1 " "^menu: home" \
    "^battle: result=lost " "^ad: revive map=[0-4] level=[0-9]+$" "^menu: map unlocked map=1$"
# Lost after a revive: the offer declined or a second knock-out.
sed -n '/^ad: revive /,$p' "$dir/a.out" | grep -q "^battle: result=lost " ||
    { echo "FAIL: no battle was lost after the first revive"; fail=1; }
cmp -s "$dir/a.out" "$dir/b.out" ||
    { echo "FAIL: the same seed, clock and ads printed different lines"; fail=1; }

# A real window under Xvfb, on its own clock: the lines still match the save. Off unless
if [ "${E2E_WINDOW:-1}" != 1 ]; then
    :
elif command -v xvfb-run >/dev/null; then
    # A window loads Mesa, whose own allocations are still held at exit: under AddressSanitizer
    # the leak check stays off for this run only (every other check stays on).
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay --seed 3 --now "$now" \
        --seconds "${E2E_WINDOW_SECONDS:-40}" --save-dir "$dir/w" --log-file "$dir/w.log" \
        >"$dir/w.out" 2>"$dir/w.err"
    [ $? -eq 0 ] || {
        echo "FAIL: the windowed run exited non-zero"
        tail -40 "$dir/w.err"
        fail=1
    }
    # Software GL draws slowly: in 40 seconds the bot gets through the menu's errands.
    check_run w "^menu: daily reward day=1 coins=\+" "^menu: spin free coins=\+" \
        "^ad: free coins " "^menu: settings music="
else
    echo "FAIL: xvfb-run is missing (scripts/setup installs it)"
    fail=1
fi

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
