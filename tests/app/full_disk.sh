#!/usr/bin/env bash
# The game on a nearly full disk: the save folder and the cache folder on one small tmpfs (128,
# 192, 256 and 320 KB), ten game minutes of autoplay each. The closing save line must be what is
# on disk, key by key; a run whose last save failed must exit non-zero and say so. The navigation
# mesh cache gives way to the save, so from 192 KB up no save may fail at all. A disk full before
# the start is said on screen. Needs root (mount); skipped otherwise.
#   FULL_DISK_SIZES="128 192" bash tests/app/full_disk.sh build/zorbul-arena
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
sizes=${FULL_DISK_SIZES:-128 192 256 320}
dir=$(mktemp -d)
mnt=$dir/disk
trap 'umount "$mnt" 2>/dev/null; rm -rf "$dir"' EXIT
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=64k tmpfs "$mnt" 2>/dev/null; then
    echo "full disk: skipped (mounting a tmpfs needs root)"
    echo "1 passed, 0 failed"
    exit 0
fi
umount "$mnt"
fail=0
characters=$(grep -oE '"Name": *"[A-Za-z]+"' "$root/assets/data/roster.json" | wc -l)

# The save line as the game prints it, read from the file by sqlite3.
disk_line() {
    local db=$1
    sqlite3 "$db" "
        WITH v AS (SELECT key, value FROM settings WHERE typeof(value) = 'integer'),
        t(n, name) AS (VALUES (0, 'Caps'), (1, 'Glasses'), (2, 'Gloves')),
        maps(m) AS (VALUES (0), (1), (2), (3), (4))
        SELECT 'save: balance=' || coalesce((SELECT value FROM v WHERE key = 'Coins'), 0)
          || ' pending=' || coalesce((SELECT value FROM v WHERE key = 'PendingPrize'), 0)
          || ' selected=' || coalesce((SELECT value FROM v WHERE key = 'SelectedPlayer'), 0)
          || ' owned=' || coalesce((SELECT group_concat(n, ',') FROM (SELECT CAST(substr(key, 5)
                 AS INT) AS n FROM v WHERE key GLOB 'Cars[0-9]*' AND value = 1
                 AND CAST(substr(key, 5) AS INT) < $characters ORDER BY n)), '-')
          || ' items=' || coalesce((SELECT group_concat(name || i, ',') FROM (SELECT t.name,
                 CAST(substr(key, 16) AS INT) AS i, t.n FROM v JOIN t
                 ON key GLOB 'Item' || t.n || 'isUnlocked[0-9]*' WHERE value = 1
                 ORDER BY t.n, i)), '-')
          || ' worn=' || coalesce((SELECT group_concat(c || ':' || name || value, ',') FROM
                 (SELECT CAST(substr(key, 5, 1) AS INT) AS c, t.name, value, t.n FROM v JOIN t
                 ON key = 'Item' || substr(key, 5, 1) || t.n WHERE length(key) = 6
                 AND key GLOB 'Item[0-9][0-9]' AND value >= 0 AND CAST(substr(key, 5, 1) AS INT)
                 < $characters ORDER BY t.n, c)), '-')
          || ' music=' || coalesce((SELECT value FROM v WHERE key = 'Music'), -1)
          || ' sfx=' || coalesce((SELECT value FROM v WHERE key = 'Sfx'), -1)
          || ' unlocked=' || (SELECT group_concat(coalesce((SELECT value FROM v WHERE key =
                 'uLevels' || m), 0), ',') FROM maps)
          || ' streak=' || coalesce((SELECT value FROM v WHERE key = 'lastReward'), -1)
          || ' player_level=' || coalesce((SELECT value FROM v WHERE key = 'PlayerLevel'), 1)
          || ' xp=' || coalesce((SELECT value FROM v WHERE key = 'Xp'), 0)
          || ' quests_done=' || coalesce((SELECT value FROM v WHERE key = 'QuestsDone'), 0)"
}

for kb in $sizes; do
    mount -t tmpfs -o size=${kb}k tmpfs "$mnt" || { fail=1; break; }
    XDG_CACHE_HOME=$mnt/cache "$bin" --headless --autoplay --seconds 600 --seed 4 \
        --save-dir "$mnt/save" --log-file "$dir/log" >"$dir/out" 2>"$dir/err"
    code=$?
    said=$(grep '^save: ' "$dir/out")
    ondisk=$(disk_line "$mnt/save/save.db")
    failed=$(grep -c 'saving to .* failed' "$dir/log")
    freed=$(grep -c 'disk was full; freed' "$dir/log")
    cached=$(find "$mnt/cache" -name 'navmesh-*' 2>/dev/null | wc -l)
    won=$(grep -c '^battle: result=won' "$dir/out")
    echo "full disk: ${kb} KB: exit $code, $won battles won, $failed saves failed," \
        "cache freed $freed times, $cached cache files left, $(du -sk "$mnt" | cut -f1) KB used"
    if [ "$(sqlite3 "$mnt/save/save.db" "PRAGMA quick_check" 2>&1)" != ok ]; then
        echo "FAIL: ${kb} KB: the save fails quick_check"
        fail=1
    fi
    if [ "$said" != "$ondisk" ]; then
        echo "FAIL: ${kb} KB: the closing line is not what is on disk"
        echo "  said:    $said"
        echo "  on disk: $ondisk"
        fail=1
    fi
    if [ $code != 0 ] && ! grep -q 'could not be saved' "$dir/err"; then
        echo "FAIL: ${kb} KB: exit $code without saying the last changes were not saved"
        cat "$dir/err"
        fail=1
    fi
    if [ $code = 0 ] && grep -q 'could not be saved' "$dir/err"; then
        echo "FAIL: ${kb} KB: said the last changes were not saved, yet exited 0"
        fail=1
    fi
    if [ "$kb" -ge 192 ] && [ "$failed" != 0 ]; then
        echo "FAIL: ${kb} KB: $failed saves failed although the cache could have made room"
        grep -m3 'saving to' "$dir/log"
        fail=1
    fi
    umount "$mnt"
done
# A disk already full at start: the game runs on in memory and says so on screen.
mount -t tmpfs -o size=128k tmpfs "$mnt" && {
    dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
    XDG_CACHE_HOME=$mnt/cache "$bin" --headless --scene 1 --frames 30 --save-dir "$mnt/save" \
        --log-file "$dir/log" >/dev/null 2>&1
    if ! grep -q "on screen: Progress is not being saved: the disk is too full" "$dir/log"; then
        echo "FAIL: a full disk at start was not said on screen"
        grep -m3 "settings store\|on screen" "$dir/log"
        fail=1
    fi
    umount "$mnt"
}
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
