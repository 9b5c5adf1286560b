#!/usr/bin/env bash
# ./run in a clean clone by a user who is not root, with the packages already present: it builds
# and plays as that user and leaves nothing owned by root. Run as root, it stands in for
# `sudo ./run` by the user nobody, which must build and play as nobody, not as root.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
log=$(mktemp -d)
trap 'rm -rf "$dir" "$log"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }

if ! git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    echo "not a git checkout: nothing to clone"
    exit 0
fi
git clone -q "$src" "$dir/clone"
# The game's folders point into the scratch folder (the user's home may be /nonexistent).
export XDG_DATA_HOME=$dir/xdg/data XDG_CACHE_HOME=$dir/xdg/cache XDG_STATE_HOME=$dir/xdg/state \
    XDG_CONFIG_HOME=$dir/xdg/config
mkdir -p "$dir/xdg"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER BUILD_DIR BUILD_TARGETS CMAKE_ARGS
if [ "$(id -u)" -eq 0 ]; then
    user=nobody
    chown -R "$user:$(id -gn "$user")" "$dir"
    launch=(env SUDO_USER="$user" "$dir/clone/run")
else
    user=$(id -un)
    launch=("$dir/clone/run")
fi

(cd "$dir/clone" && "${launch[@]}" --headless --autoplay --seconds 240 --seed 2) >"$log/out" 2>"$log/err"
code=$?
check '[ $code -eq 0 ]' "./run exited $code: $(tail -5 "$log/err")"
check 'grep -q "^battle: " "$log/out"' "./run played no battle"
check '[ -x "$dir/clone/build/zorbul-arena" ]' "./run built no game"
check '[ ! -e "$dir/clone/build/game_tests" ]' "./run built the tests too (only ./test should)"
save=$dir/xdg/data/zorbul-arena/save.db
check '[ -f "$save" ] && [ "$(stat -c %U "$save")" = "$user" ]' "the save is not $user's: $(ls -l "$save" 2>&1)"
rooted=$(find "$dir" -user root ! -path "$dir" 2>/dev/null | head -5)
if [ "$user" != root ]; then
    check '[ -z "$rooted" ]' "files owned by root: $rooted"
fi
exit $fail
