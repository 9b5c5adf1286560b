#!/usr/bin/env bash
# Headless autoplay plays battles to their end; the save records the unlocks and the prizes,
# and the same seed replays the same battles.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

"$bin" --headless --autoplay --scene 3 --level 0 --map 0 --seed 1 --seconds 600 \
    --save-dir "$dir/a" --log-file "$dir/a.log" >"$dir/a.out" 2>/dev/null
check '[ $? -eq 0 ]' "autoplay run exited non-zero"
"$bin" --headless --autoplay --scene 3 --level 0 --map 0 --seed 1 --seconds 600 \
    --save-dir "$dir/b" >"$dir/b.out" 2>/dev/null

lines=$(grep -c '^battle: result=' "$dir/a.out")
check '[ "$lines" -ge 2 ]' "expected several battle summary lines, got $lines"
pattern='^battle: result=(won|lost) map=[0-4] level=[0-9]+ team=(defender|attacker) character=[A-Za-z]+ kills=[0-9]+ defenders_left=[0-9]+ attackers_left=[0-9]+ coins=\+[0-9]+ seconds=[0-9.]+$'
check '! grep "^battle:" "$dir/a.out" | grep -Evq "$pattern"' "a summary line is malformed"
check 'cmp -s "$dir/a.out" "$dir/b.out"' "the same seed gave different battles"

wins=$(grep -c 'result=won' "$dir/a.out")
prizes=$(grep -o 'coins=+[0-9]*' "$dir/a.out" | awk -F+ '{s += $2} END {print s + 0}')
levels=$(sqlite3 "$dir/a/save.db" "select sum(value) from settings where key like 'uLevels%'")
coins=$(sqlite3 "$dir/a/save.db" "select value from settings where key='Coins'")
pending=$(sqlite3 "$dir/a/save.db" "select value from settings where key='PendingPrize'")
check '[ "$wins" -ge 1 ]' "no battle was won"
# Each won level unlocked the next (autoplay goes on through Next, and home to the maps when a
# win opens the next map), and every prize was paid on top of the 500 coins a fresh save starts
# with. A win still playing its sequence when the run stopped has its unlock saved together with
# its prize, waiting to be paid.
inflight=0
[ -n "$pending" ] && inflight=1
check '[ "$levels" = "$((wins + inflight))" ]' \
    "the maps' uLevels add up to '$levels' after $wins wins (+$inflight in flight)"
check 'grep -q "^battle: result=[a-z]* map=1 " "$dir/a.out"' "autoplay never went on to map 1"

# Once the prizes cover a character, the bot goes home, buys and selects it, and buys a cap for
# it; the battle after the purchase is fought with it. What it bought is read back from the
# save and priced from the assets.
assets="$(cd "$(dirname "$0")/../../assets/data" && pwd)"
sq() { sqlite3 "$dir/a/save.db" "$1"; }
selected=$(sq "select value from settings where key='SelectedPlayer'")
name=$(sq "select json_extract(readfile('$assets/roster.json'), '\$.characters[${selected:-0}].Name')")
cap=$(sq "select value from settings where key='Item${selected:-0}0'")
check '[ "${selected:-0}" -gt 0 ]' "no character was bought and selected"
check 'grep -q "character=$name " "$dir/a.out"' "no battle was fought with the bought $name"
check '[ "${cap:--1}" -ge 0 ]' "the bought character wears no cap"
spent=$(sq "select
  coalesce((select sum(json_extract(c.value, '\$.cost'))
            from json_each(readfile('$assets/roster.json'), '\$.characters') c
            join settings s on s.key = 'Cars' || c.key and s.value = 1), 0) +
  coalesce((select sum(json_extract(i.value, '\$.Price'))
            from json_each(readfile('$assets/wearables.json'), '\$.Caps') i
            join settings s on s.key = 'Item0isUnlocked' || i.key and s.value = 1), 0)")
printed=$(grep '^shop: buy ' "$dir/a.out" | grep -o 'coins=-[0-9]*' | awk -F- '{s += $2} END {print s + 0}')
check '[ "$printed" = "$spent" ]' "the purchase lines say $printed coins went, the save $spent"
check '[ "$coins" = "$((500 + prizes - spent))" ]' \
    "Coins is '$coins', expected 500 + $prizes - $spent spent"
check 'grep -q "^\[info\]\|^\[warning\]" "$dir/a.log"' "the log file has no leveled lines"

[ $fail = 0 ] && echo "1 passed, 0 failed" || { cat "$dir/a.out"; echo "0 passed, 1 failed"; }
exit $fail
