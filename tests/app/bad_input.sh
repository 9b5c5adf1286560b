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

printf 'garbage, not a database' >"$dir/save.db"
mkdir -p "$dir/s2" && cp "$dir/save.db" "$dir/s2/save.db"
"$bin" --headless --frames 30 --save-dir "$dir/s2" >/dev/null 2>"$dir/err2"
check '[ $? -eq 0 ]' "a corrupt save stopped the game"
check 'ls "$dir/s2" | grep -q "save.db.corrupt-"' "the corrupt save was not set aside"
check 'cmp -s "$dir/save.db" "$dir/s2"/save.db.corrupt-*' "the set-aside copy is not the original"
check 'grep -q "^\[error\]" "$dir/err2"' "no error line about the corrupt save"

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
