#!/usr/bin/env bash
# Every key of the saved game damaged at once, one kind of damage per run (wrong type, negative,
# out of range, garbage text, huge): the game starts, plays through its menus and battles, exits
# cleanly, and leaves a save that still opens. The keys come from the key table in
# data/SaveKeys.h, so a key added there is damaged here too.
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

# "uLevels<m>" -> uLevels0..uLevels4; "Item<t>isUnlocked<i>" -> every item of every type.
expand() {
    local key=$1
    if [[ $key =~ ^([^<]*)\<([a-z])\>(.*)$ ]]; then
        local head=${BASH_REMATCH[1]} var=${BASH_REMATCH[2]} tail=${BASH_REMATCH[3]} n top=4
        [ "$var" = t ] && top=2
        [ "$var" = i ] && top=9
        for ((n = 0; n <= top; n++)); do expand "$head$n$tail"; done
    else
        echo "$key"
    fi
}
keys=()
while read -r key type; do
    for k in $(expand "$key"); do keys+=("$k:$type"); done
done < <(awk '/^\/\/ Key +type/ { on = 1; next }
              on && /^\/\/ [A-Za-z<>, ]+ +(int|float|string|presence)/ {
                  line = substr($0, 4)
                  if (sub(/^Sfx, Music/, "Sfx", line)) print "Music int"
                  split(line, f, / +/); print f[1], f[2]; next }
              on && !/^\/\// { exit }' "$root/data/SaveKeys.h")
if [ ${#keys[@]} -lt 40 ]; then
    echo "FAIL: read only ${#keys[@]} keys from data/SaveKeys.h"
    echo "0 passed, 1 failed"
    exit 1
fi

huge="substr(replace(hex(zeroblob(60000)), '0', 'x'), 1, 100000)"
for damage in wrongtype negative outofrange garbage huge; do
    save=$dir/$damage
    "$bin" --headless --frames 2 --save-dir "$save" >/dev/null 2>&1
    sql="BEGIN;"
    for entry in "${keys[@]}"; do
        key=${entry%%:*} type=${entry#*:}
        case $damage:$type in
            wrongtype:string) value="7" ;;
            wrongtype:*) value="'x'" ;;
            negative:string) value="'-5'" ;;
            negative:*) value="-5" ;;
            outofrange:string) value="'99999999999999999999999'" ;;
            outofrange:float) value="1e38" ;;
            outofrange:*) value="99999" ;;
            garbage:*) value="'  ''; DROP TABLE settings; --' || char(1, 0, 255)" ;;
            huge:string) value="$huge" ;;
            huge:float) value="-1e38" ;;
            huge:*) value="2147483647" ;;
        esac
        sql+="INSERT OR REPLACE INTO settings (key, value) VALUES ('$key', $value);"
    done
    sqlite3 "$save/save.db" "$sql COMMIT;" || { echo "FAIL: could not damage the save"; fail=1; }
    "$bin" --headless --autoplay --seconds 300 --seed 3 --save-dir "$save" >"$dir/out" 2>&1
    code=$?
    if [ $code != 0 ]; then
        echo "FAIL: with every key damaged ($damage) the game exited $code"
        tail -20 "$dir/out"
        fail=1
    elif ! grep -q '^battle: ' "$dir/out"; then
        echo "FAIL: with every key damaged ($damage) no battle was played"
        tail -20 "$dir/out"
        fail=1
    fi
    check=$(sqlite3 "$save/save.db" "PRAGMA quick_check" 2>&1)
    [ "$check" = ok ] || { echo "FAIL: after $damage the save fails quick_check: $check"; fail=1; }
done
[ $fail = 0 ] && echo "damaged save: ${#keys[@]} keys, 5 kinds of damage, the game played on"
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
