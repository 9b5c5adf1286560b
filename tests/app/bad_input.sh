#!/usr/bin/env bash
# A damaged data asset stops the game with one line naming it; a corrupt save is set aside
# and the game starts fresh.
set -u
bin=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

cp -r "$src/assets/data" "$dir/data"
sed -i '0,/"totaltime"/s/"totaltime"/"totaltme"/' "$dir/data/levels.json"
ZA_ASSET_DIR="$dir/data" "$bin" --headless --frames 5 --save-dir "$dir/s1" >"$dir/out" 2>"$dir/err"
code=$?
check '[ $code -eq 1 ]' "a broken levels.json exited $code, expected 1"
check 'grep -q "levels.json" "$dir/err" && grep -q "totaltime" "$dir/err"' \
    "the error does not name the file and the field: $(cat "$dir/err")"

# The roster's and the shop's assets: a negative price names its file and field.
for damage in 'roster.json|"cost": 2400|"cost": -2400|cost' \
              'wearables.json|"Price": 450|"Price": -450|Price'; do
    IFS='|' read -r file from to field <<<"$damage"
    # The sound table finds its clips beside the data folder.
    rm -rf "$dir/bad" && mkdir "$dir/bad" && cp -r "$src/assets/data" "$dir/bad/data"
    ln -s "$src/assets/sounds" "$dir/bad/sounds"
    sed -i "0,/$from/s/$from/$to/" "$dir/bad/data/$file"
    ZA_ASSET_DIR="$dir/bad/data" "$bin" --headless --frames 5 --save-dir "$dir/s3" >/dev/null \
        2>"$dir/err3"
    code=$?
    check '[ $code -eq 1 ]' "a negative price in $file exited $code, expected 1"
    check '[ "$(wc -l <"$dir/err3")" -eq 1 ] && grep -q "$file.*$field" "$dir/err3"' \
        "the error does not name $file and $field: $(cat "$dir/err3")"
done

# A damaged choice of character and worn item: the battle plays character 0, dressed in
# nothing, and says so once.
mkdir -p "$dir/s4"
"$bin" --headless --frames 2 --save-dir "$dir/s4" >/dev/null 2>&1
sqlite3 "$dir/s4/save.db" "insert or replace into settings values ('SelectedPlayer', 99),
    ('Item00', 99), ('Cars0', 1)"
"$bin" --headless --autoplay --scene 3 --seed 3 --seconds 20 --save-dir "$dir/s4" \
    --log-file "$dir/s4.log" >"$dir/s4.out" 2>/dev/null
check '[ $? -eq 0 ]' "a damaged selection stopped the game"
check '[ "$(grep -c "stored SelectedPlayer 99" "$dir/s4.log")" -eq 1 ]' \
    "the damaged selection was not reported exactly once"
check '! grep "^battle:.*team=defender" "$dir/s4.out" | grep -vq "character=CamSecurity"' \
    "a defender battle did not fall back to character 0"

# The wheel's prizes and the daily amounts are checked the same way.
cp -r "$src/assets" "$dir/assets2"
sed -i 's/"rewardCount": \[100, /"rewardCount": [0, /' "$dir/assets2/data/daily.json"
ZA_ASSET_DIR="$dir/assets2/data" "$bin" --headless --frames 5 --save-dir "$dir/s5" >/dev/null 2>"$dir/err5"
code=$?
check '[ $code -eq 1 ]' "a daily.json paying 0 exited $code, expected 1"
check 'grep -q "daily.json: day 1: field .rewardCount." "$dir/err5"' \
    "the error does not name the file and the field: $(cat "$dir/err5")"

printf 'garbage, not a database' >"$dir/save.db"
mkdir -p "$dir/s2" && cp "$dir/save.db" "$dir/s2/save.db"
"$bin" --headless --frames 30 --save-dir "$dir/s2" >/dev/null 2>"$dir/err2"
check '[ $? -eq 0 ]' "a corrupt save stopped the game"
check 'ls "$dir/s2" | grep -q "save.db.corrupt-"' "the corrupt save was not set aside"
check 'cmp -s "$dir/save.db" "$dir/s2"/save.db.corrupt-*' "the set-aside copy is not the original"
check 'grep -q "^\[error\]" "$dir/err2"' "no error line about the corrupt save"

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
