#!/usr/bin/env bash
# The command line: good runs exit 0, bad options print the usage line and exit 2.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

expect() {
    local want=$1
    shift
    "$bin" "$@" >"$dir/out" 2>&1
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: zorbul-arena $* exited $got, expected $want"
        cat "$dir/out"
        fail=1
    elif [ "$want" = 2 ] && ! grep -q '^usage: zorbul-arena' "$dir/out"; then
        echo "FAIL: zorbul-arena $* gave no usage line"
        fail=1
    fi
}

expect 0 --headless --frames 5 --save-dir "$dir/save"
expect 0 --headless --seconds 0.2 --save-dir "$dir/save" --seed 3
expect 2 --level 25
expect 2 --level -1
expect 2 --map 5
expect 2 --scene 4
expect 2 --frames 0
expect 2 --frames ten
expect 2 --frames 5 --seconds 1
expect 2 --ads fill=1.5
expect 2 --ads fill=-0.1
expect 2 --ads latency=-1
expect 2 --ads latency=1e10
expect 2 --ads latency=inf
expect 2 --ads latency=61
expect 2 --level 0x10
expect 0 --headless --frames 5 --save-dir "$dir/save" --offline --ads fill=0,latency=0
expect 2 --ads speed=3
expect 0 --headless --frames 5 --save-dir "$dir/save" --now "2026/12/23 21:40:00"
expect 2 --now "2026-12-23 21:40:00"
expect 2 --now "2026/02/30 10:00:00"
expect 2 --now tomorrow
expect 2 --no-such-option
expect 0 --headless --frames 5 --save-dir "$dir/save" --difficulty hard
expect 0 --headless --frames 5 --save-dir "$dir/save" --difficulty easy --bot-skill idle
expect 2 --bot-skill sharp
expect 2 --difficulty brutal
expect 2 --difficulty ""
expect 2 --seconds nan
expect 2 --seconds inf
expect 2 --seconds -1
expect 2 --seed -5
expect 2 --seed ""
expect 2 --seed 99999999999999999999999
expect 2 --frames 99999999999999999999
expect 2 --save-dir ""
expect 2 --size 12x12
expect 2 --size 1600
expect 2 --size 1600x900x2
expect 2 --fullscreen --windowed
expect 2 --fps-cap -1
expect 2 --vsync sometimes
expect 0 --headless --frames 2 --size 1600x900 --fps-cap 0 --vsync off --save-dir "$dir/save"
expect 1 --headless --frames 2 --save-dir "$dir/save" --screenshot "$dir/no/such/folder/shot.png"
expect 1 --headless --frames 2 --save-dir "$dir/save" --screenshot /dev/full
expect 1 --headless --frames 2 --save-dir "$dir/save" --frame-stats /dev/full
# A statistics file that cannot be written is refused before the run, with a line naming it.
"$bin" --headless --frames 2 --save-dir "$dir/save" --frame-stats "$dir/no/such/stats" \
    >"$dir/out" 2>&1
got=$?
if [ $got != 2 ] || ! grep -q "frame statistics file $dir/no/such/stats" "$dir/out"; then
    echo "FAIL: an unwritable --frame-stats file exited $got"
    cat "$dir/out"
    fail=1
fi
expect 0 --help

[ -f "$dir/save/save.db" ] || { echo "FAIL: no save database written"; fail=1; }
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
