#!/usr/bin/env bash
# How the battles go for players of three skills: the autoplay bot plays every map at
# idle, average and good, SEEDS seeds of SECONDS each (headless, so a seed replays the same),
# and the table says per map, skill and side how many battles were won, how long they lasted
# (median) and how many were decided in their first 15 s.
#
#   tools/skill_sweep.sh build/zorbul-arena [SEEDS=20] [SECONDS=300] [DIFFICULTY=normal]
#
# Each run starts on its map with the map open in a fresh save; the seeds start at levels spread
# over the map (0, 5, 10, 15, 20, then again), and the bot plays on through Next and Restart.
# Only the battles fought on that map count. SWEEP_JOBS runs (default 4) go at once;
# SWEEP_MAPS and SWEEP_SKILLS pick fewer (e.g. SWEEP_MAPS="0 4" SWEEP_SKILLS=average); the rows
# of map "all" pool the maps swept. SWEEP_LINES=FILE keeps every battle line there.
set -eu
bin=$(realpath "$1")
seeds=${2:-20}
seconds=${3:-300}
difficulty=${4:-normal}
maps=${SWEEP_MAPS:-0 1 2 3 4}
skills=${SWEEP_SKILLS:-idle average good}
jobs=${SWEEP_JOBS:-4}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

one() {  # map skill seed
    local map=$1 skill=$2 seed=$3 save="$dir/save-$1-$2-$3"
    local level=$((((seed - 1) % 5) * 5))
    "$bin" --headless --frames 1 --save-dir "$save" >/dev/null 2>&1
    sqlite3 "$save/save.db" "insert or replace into settings(key, value) values
        ('Mode$map', 1), ('uLevels$map', $level), ('firstTime', 1), ('TutorialDone', 1)"
    "$bin" --headless --autoplay --scene 3 --map "$map" --level "$level" --seed "$seed" \
        --seconds "$seconds" --difficulty "$difficulty" --bot-skill "$skill" \
        --save-dir "$save" 2>/dev/null |
        grep "^battle: .* map=$map " | sed "s/^/skill=$skill /" >"$dir/out-$map-$skill-$seed"
    rm -rf "$save"
}
export -f one
export bin dir seconds difficulty

for map in $maps; do
    for skill in $skills; do
        for seed in $(seq 1 "$seeds"); do echo "$map $skill $seed"; done
    done
done | xargs -P "$jobs" -n 3 bash -c 'one "$@"' _

cat "$dir"/out-* >"$dir/all"
[ -z "${SWEEP_LINES:-}" ] || cp "$dir/all" "$SWEEP_LINES"
echo "difficulty=$difficulty seeds=$seeds seconds=$seconds"
printf '%-4s %-8s %-9s %7s %6s %7s %8s\n' map skill team battles won% median under15s%
for map in $maps all; do
    for skill in $skills; do
        for team in defender attacker all; do
            pattern="skill=$skill .* map=$map "
            [ "$map" != all ] || pattern="skill=$skill "
            [ "$team" = all ] || pattern="$pattern.* team=$team "
            grep -E "$pattern" "$dir/all" |
                sed -E 's/.*result=([a-z]+) .* seconds=([0-9.]+).*/\1 \2/' |
                sort -k2 -g |
                awk -v map="$map" -v skill="$skill" -v team="$team" '
                    { n++; won += ($1 == "won"); t[n] = $2; quick += ($2 < 15) }
                    END {
                        if (n == 0) { printf "%-4s %-8s %-9s %7d %6s %7s %8s\n", map, skill, team, 0, "-", "-", "-"; exit }
                        median = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
                        printf "%-4s %-8s %-9s %7d %6.0f %7.1f %8.0f\n", map, skill, team, n, 100 * won / n, median, 100 * quick / n
                    }'
        done
    done
done
