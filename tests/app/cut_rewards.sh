#!/usr/bin/env bash
# Cuts the bot's first menu visit short at every frame (or every CUT_STRIDE-th) from the start
# until its free spin has paid, with the daily claim's count-up and the wheel's turn in between,
# then starts the game again on that save and reads it with sqlite3. Each save must hold the
# daily claim with its coins, or neither, and the spent free spin with its prize, or neither,
# with nothing left waiting. A few runs are also killed with SIGKILL at random moments of the
# same stretch and checked the same way.
#   CUT_STRIDE=1 bash tests/app/cut_rewards.sh build/zorbul-arena
set -u
bin=$1
stride=${CUT_STRIDE:-9}
kills=${CUT_KILLS:-4}
now="2026/03/10 09:00:00"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

run() {  # run SAVE ARGS...: one headless run of the bot on SAVE, output to SAVE.out
    local save=$1
    shift
    "$bin" --headless --autoplay --seed 1 --now "$now" --save-dir "$save" "$@" >"$save.out" 2>/dev/null
}
restart() {  # the next start, without the bot: what a player would find
    "$bin" --headless --frames 3 --now "$now" --save-dir "$1" >/dev/null 2>&1
}
value() {  # value SAVE KEY DEFAULT
    local v
    v=$(sqlite3 "$1/save.db" "SELECT value FROM settings WHERE key = '$2'" 2>/dev/null)
    echo "${v:-$3}"
}

# The frame by which the free spin has paid: the first whose run prints the spin's line.
lo=1 hi=6000
run "$dir/probe" --frames "$hi"
if ! grep -q '^menu: spin free' "$dir/probe.out"; then
    echo "FAIL: the bot did not spin within $hi frames"
    exit 1
fi
while ((lo < hi)); do
    mid=$(((lo + hi) / 2))
    rm -rf "$dir/probe"
    run "$dir/probe" --frames "$mid"
    if grep -q '^menu: spin free' "$dir/probe.out"; then hi=$mid; else lo=$((mid + 1)); fi
done
end=$lo
rm -rf "$dir/probe"

# Before anything and after both: the balance, the day's coins and the prize.
run "$dir/first" --frames 1
restart "$dir/first"
base=$(value "$dir/first" Coins 0)
run "$dir/last" --frames "$end"
restart "$dir/last"
day=$(value "$dir/last" coins 0)
prizeCoins=$(($(value "$dir/last" Coins 0) - base - day))
prizeXp=$(value "$dir/last" Xp 0)
echo "spin paid by frame $end; balance $base, day 1 pays $day, the prize $prizeCoins coins and $prizeXp xp"

check() {  # check SAVE WHEN: the save's claim and spin each come with what they pay
    local save=$1 when=$2 claimed=0 spun=0
    [ "$(value "$save" lastRewardTime '')" != "" ] && claimed=1
    [ "$(value "$save" hasFreeSpin 1)" = 0 ] && spun=1
    local coins tally xp left
    coins=$(value "$save" Coins 0)
    tally=$(value "$save" coins 0)
    xp=$(value "$save" Xp 0)
    left=$(sqlite3 "$save/save.db" "SELECT count(*) FROM settings WHERE key LIKE 'Pending%'")
    local want=$((base + claimed * day + spun * prizeCoins))
    if [ "$tally" != $((claimed * day)) ] || [ "$coins" != "$want" ] ||
        [ "$xp" != $((spun * prizeXp)) ] || [ "$left" != 0 ]; then
        echo "FAIL: $when: claimed=$claimed spun=$spun coins=$coins (want $want) tally=$tally" \
            "xp=$xp, $left rewards still waiting"
        fail=1
    fi
    states[claimed * 2 + spun]=$((${states[claimed * 2 + spun]:-0} + 1))
}

states=()
cuts=0 waiting=0
for ((f = 1; f <= end; f += stride)); do
    save=$dir/cut
    rm -rf "$save" "$save.out"
    run "$save" --frames "$f"
    # What the cut left for the next start to pay.
    [ "$(sqlite3 "$save/save.db" "SELECT count(*) FROM settings WHERE key LIKE 'Pending%'")" != 0 ] &&
        waiting=$((waiting + 1))
    restart "$save"
    check "$save" "cut at frame $f"
    cuts=$((cuts + 1))
done
echo "cuts: $cuts (1 to $end by $stride); $waiting left a reward for the next start;" \
    "neither ${states[0]:-0}, claim only ${states[2]:-0}, claim and spin ${states[3]:-0}," \
    "spin only ${states[1]:-0}"

# Killed in real time: an unbounded headless run keeps the wall clock's pace.
RANDOM=${CUT_SEED:-5}
span=$((end * 100 / 60 + 50))  # hundredths of a second until the spin has paid, and a little
killed=0
for ((k = 1; k <= kills; k++)); do
    save=$dir/kill
    rm -rf "$save" "$save.out"
    "$bin" --headless --autoplay --seed 1 --now "$now" --save-dir "$save" >/dev/null 2>&1 &
    pid=$!
    at=$((RANDOM % span))
    sleep "$((at / 100)).$(printf '%02d' $((at % 100)))"
    kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
    wait "$pid" 2>/dev/null
    [ -f "$save/save.db" ] || continue
    [ "$(sqlite3 "$save/save.db" "SELECT count(*) FROM settings WHERE key LIKE 'Pending%'")" != 0 ] &&
        waiting=$((waiting + 1))
    restart "$save"
    check "$save" "SIGKILL in trial $k after $at/100 s"
done
echo "kills: $killed; $waiting cut or killed saves left a reward for the next start; states" \
    "now: neither ${states[0]:-0}," \
    "claim only ${states[2]:-0}, claim and spin ${states[3]:-0}, spin only ${states[1]:-0}"
exit $fail
