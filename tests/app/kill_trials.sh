#!/usr/bin/env bash
# Kills autoplay with SIGKILL and checks the save after each kill: it opens, passes quick_check,
# and holds every coin and unlock the printed lines reported, with at most one battle in flight
# (its unlock and its prize together, or neither), and the sound levels the last settings line
# reported. Every other kill lands at a random moment; the rest just after a printed line (one of
# the first 40 picked at random, or, every fourth trial, the settings line, with the sound levels
# put back up first so the step has something to change), when what the line reported must
# already be on disk.
#   KILL_TRIALS=200 KILL_MAX_SECONDS=4 bash tests/app/kill_trials.sh build/zorbul-arena
set -u
bin=$1
trials=${KILL_TRIALS:-20}
max_seconds=${KILL_MAX_SECONDS:-1}  # kills land within this many seconds of the start
RANDOM=${KILL_SEED:-7}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save=$dir/save
db=$save/save.db
fail=0

value() {  # value KEY DEFAULT: the stored integer, as a separate reader sees the file
    local v
    v=$(sqlite3 "$db" "SELECT value FROM settings WHERE key = '$1'" 2>/dev/null)
    echo "${v:-$2}"
}

"$bin" --headless --frames 5 --save-dir "$save" >/dev/null 2>&1  # the first run's grants
for ((t = 1; t <= trials; t++)); do
    coins=$(value Coins 0)
    pending=$(value PendingPrize 0)
    unlocked=()
    for m in 0 1 2 3 4; do unlocked[m]=$(value "uLevels$m" 0); done

    if ((t % 2)); then
        delay=$((RANDOM % max_seconds)).$(printf '%02d' $((RANDOM % 100)))s
        "$bin" --headless --autoplay --seconds 900 --seed "$t" --save-dir "$save" \
            >"$dir/out" 2>/dev/null &
        pid=$!
        sleep "${delay%s}"
    else
        target=$((RANDOM % 40 + 1)) aim=
        delay="line $target"
        if ((t % 4 == 0)); then
            sqlite3 "$db" "UPDATE settings SET value = 3 WHERE key IN ('Sfx', 'Music')"
            target=1000 aim="^menu: settings " delay="the settings line"
        fi
        rm -f "$dir/pipe"
        mkfifo "$dir/pipe"
        "$bin" --headless --autoplay --seconds 900 --seed "$t" --save-dir "$save" \
            >"$dir/pipe" 2>/dev/null &
        pid=$!
        : >"$dir/out"
        lines=0
        exec 3<"$dir/pipe"
        while ((lines < target)) && IFS= read -r line <&3; do
            printf '%s\n' "$line" >>"$dir/out"
            lines=$((lines + 1))
            [ -n "$aim" ] && [[ $line =~ $aim ]] && break
        done
    fi
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # What the game printed between the aimed line and the kill counts too.
    if ! ((t % 2)); then
        cat <&3 >>"$dir/out"
        exec 3<&-
    fi

    check=$(sqlite3 "$db" "PRAGMA quick_check" 2>&1)
    if [ "$check" != ok ]; then
        echo "FAIL: trial $t (killed after ${delay}): quick_check says $check"
        fail=1
        break
    fi
    # Replay the printed lines over the state before the run: each won battle on a map's highest
    # open level unlocks the next, and every line's coins=+N / coins=-N moved the balance.
    read -r expectCoins expectUnlocks <<<"$(awk -v coins="$((coins + pending))" \
        -v u="${unlocked[*]}" '
        BEGIN { split(u, open, " ") }
        {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^coins=[+-][0-9]+$/) coins += substr($i, 7)
                if ($i ~ /^map=/) map = substr($i, 5) + 1
                if ($i ~ /^level=/) level = substr($i, 7)
            }
            if ($1 == "battle:" && $2 == "result=won" && level == open[map]) open[map]++
        }
        END { printf "%d %d\n", coins, open[1] + open[2] + open[3] + open[4] + open[5] }
    ' "$dir/out")"
    # The settings step saves as it is made, before its line is printed.
    read -r music sfx <<<"$(sed -n 's/^menu: settings music=\([0-9-]*\) sfx=\([0-9-]*\)$/\1 \2/p' \
        "$dir/out" | tail -1)"
    if [ -n "$music" ] && { [ "$(value Music 3)" != "$music" ] || [ "$(value Sfx 3)" != "$sfx" ]; }; then
        echo "FAIL: trial $t (killed after ${delay}): settings said music=$music sfx=$sfx," \
            "the save holds music=$(value Music 3) sfx=$(value Sfx 3)"
        fail=1
        break
    fi
    gotCoins=$(($(value Coins 0) + $(value PendingPrize 0)))
    gotUnlocks=0
    for m in 0 1 2 3 4; do gotUnlocks=$((gotUnlocks + $(value "uLevels$m" 0))); done
    extraCoins=$((gotCoins - expectCoins))
    extraUnlocks=$((gotUnlocks - expectUnlocks))
    # Every line is printed once what it reports is on disk (a purchase too). In flight: nothing
    # of it saved, or one event saved before its line was printed: a battle's unlock and prize
    # (500 coins or more), or a menu grant's coins (a daily reward, a quest, a level's bonus).
    if ! { [ $extraUnlocks = 0 ] && [ $extraCoins = 0 ]; } &&
        ! { [ $extraUnlocks -le 1 ] && [ $extraUnlocks -ge 0 ] && [ $extraCoins -ge 500 ] &&
            [ $extraCoins -le 5000 ]; } &&
        ! { [ $extraUnlocks = 0 ] && [ $extraCoins -gt 0 ] && [ $extraCoins -le 5000 ]; }; then
        echo "FAIL: trial $t (killed after ${delay}): coins $gotCoins, expected $expectCoins;" \
            "unlocks $gotUnlocks, expected $expectUnlocks"
        cat "$dir/out"
        fail=1
        break
    fi
done
[ $fail = 0 ] && echo "kill trials: $trials kills, save intact after each"
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
