#!/usr/bin/env bash
# `cmake --install` into a scratch prefix gives a game that runs from any folder and from a
# moved prefix, with a valid desktop entry and metainfo; without its asset folder it says where
# it looked. Installed into a ~/.local-like prefix, the README's reset removes the save and
# leaves the game. The Debian package passes lintian.
set -u
bin=$1
build=$(cd "$(dirname "$bin")" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
unset ZA_ASSET_DIR XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_CONFIG_HOME
summary='^battle: result=(won|lost) map=[0-4] level=[0-9]+ team=(defender|attacker) character=[A-Za-z]+ kills=[0-9]+ defenders_left=[0-9]+ attackers_left=[0-9]+ coins=\+[0-9]+ seconds=[0-9.]+$'

cmake --install "$build" --prefix "$dir/prefix" >/dev/null
check '[ $? -eq 0 ]' "cmake --install failed"
data=share/games/zorbul-arena
for f in games/zorbul-arena $data/data/levels.json $data/sounds/Fight.ogg $data/portraits/CamTV.png \
    share/applications/zorbul-arena.desktop share/metainfo/games.zorbul.arena.metainfo.xml \
    share/icons/hicolor/16x16/apps/zorbul-arena.png share/icons/hicolor/256x256/apps/zorbul-arena.png \
    share/man/man6/zorbul-arena.6.gz share/doc/zorbul-arena/copyright share/doc/zorbul-arena/changelog.gz; do
    check '[ -f "$dir/prefix/$f" ]' "$f was not installed"
done
check 'desktop-file-validate "$dir/prefix/share/applications/zorbul-arena.desktop"' \
    "desktop-file-validate refused the desktop entry"
check 'grep -qx "Exec=$dir/prefix/games/zorbul-arena" "$dir/prefix/share/applications/zorbul-arena.desktop"' \
    "the desktop entry does not name the installed program"
check 'appstreamcli validate --no-net --pedantic "$dir/prefix/share/metainfo/games.zorbul.arena.metainfo.xml" >"$dir/as" 2>&1' \
    "appstreamcli refused the metainfo: $(cat "$dir/as" 2>/dev/null)"
check '! grep -aq "$src" "$dir/prefix/games/zorbul-arena"' "the program carries its build path $src"

# Moved, and run from a folder with nothing of the game in it.
mv "$dir/prefix" "$dir/moved"
mkdir "$dir/elsewhere" && cd "$dir/elsewhere"
"$dir/moved/games/zorbul-arena" --version >"$dir/version"
check 'grep -Eq "^zorbul-arena [0-9]+\.[0-9]+\.[0-9]+$" "$dir/version"' \
    "--version printed: $(cat "$dir/version")"
"$dir/moved/games/zorbul-arena" --headless --autoplay --seconds 240 --seed 3 --save-dir "$dir/save" \
    >"$dir/out" 2>"$dir/err"
check '[ $? -eq 0 ]' "the installed program exited non-zero: $(head -3 "$dir/err")"
check 'grep -Eq "$summary" "$dir/out"' "no battle summary from the installed program"
check '! grep "^battle:" "$dir/out" | grep -Evq "$summary"' "a summary line is malformed"
check '! grep -q "not found\|cannot open" "$dir/err"' "an asset was missed: $(grep -m1 "not found\|cannot open" "$dir/err")"

# Its asset folder gone: one line naming it, exit 1.
rm -rf "${dir:?}/moved/$data"
"$dir/moved/games/zorbul-arena" --headless --frames 2 --save-dir "$dir/save2" >/dev/null 2>"$dir/err2"
code=$?
check '[ $code -eq 1 ]' "a missing asset folder exited $code, expected 1"
check '[ "$(wc -l <"$dir/err2")" -eq 1 ] && grep -q "$dir/moved/$data/data" "$dir/err2"' \
    "the error does not name the folder: $(cat "$dir/err2")"

# Into ~/.local as the README says; play, reset the save as the README says, play again.
home=$dir/home
cmake --install "$build" --prefix "$home/.local" >/dev/null
play() { HOME=$home "$home/.local/games/zorbul-arena" --headless --autoplay --seconds 240 --seed 5 \
    >"$dir/local-$1" 2>&1; }
play first
check '[ -f "$home/.local/share/zorbul-arena/save.db" ]' "the ~/.local game saved elsewhere"
reset=$(grep -o 'rm -rf ~/.local/share/zorbul-arena[^`]*' "$src/README.md" | head -1)
check '[ "$reset" = "rm -rf ~/.local/share/zorbul-arena" ]' "the README's reset step changed: '$reset'"
HOME=$home bash -c "$reset"
check '[ -x "$home/.local/games/zorbul-arena" ] && [ -f "$home/.local/$data/data/levels.json" ]' \
    "the README's reset removed the game"
play again
check 'grep -q "^battle:" "$dir/local-again"' "the game did not play after the reset: $(tail -3 "$dir/local-again")"
check 'cmp -s <(grep "^battle:" "$dir/local-first") <(grep "^battle:" "$dir/local-again")' \
    "the reset did not start the save over (the same seed played differently)"

# The Debian package: lintian finds no error or warning; its dependencies come from the
# libraries the program links, plus GL and EGL, which it opens at run time.
if (cd "$dir" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$dir/pkg" >"$dir/cpack" 2>&1); then
    deb=$(ls "$dir"/pkg/zorbul-arena_*_amd64.deb 2>/dev/null | head -1)
    depends=$(dpkg-deb -f "$deb" Depends 2>/dev/null)
    check 'grep -q "libsdl2" <<<"$depends" && grep -q "libgl1" <<<"$depends" && grep -q "fonts-dejavu-core" <<<"$depends"' \
        "the package's Depends lacks the libraries: $depends"
    check 'dpkg-deb -c "$deb" 2>/dev/null | grep -q "usr/share/games/zorbul-arena/data/levels.json"' \
        "the package lacks the data assets"
    lintian --fail-on error,warning "$deb" >"$dir/lintian" 2>&1
    check "[ $? -eq 0 ]" "lintian: $(grep -v "^running with root" "$dir/lintian")"
else
    echo "FAIL: cpack -G DEB failed: $(tail -3 "$dir/cpack")"
    fail=1
fi
exit $fail
