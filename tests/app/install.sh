#!/usr/bin/env bash
# `cmake --install` into a scratch prefix gives a game that runs from any folder and from a
# moved prefix, with a valid desktop entry; without its asset folder it says where it looked.
set -u
bin=$1
build=$(cd "$(dirname "$bin")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; fail=1; fi; }
unset ZA_ASSET_DIR

cmake --install "$build" --prefix "$dir/prefix" >/dev/null
check '[ $? -eq 0 ]' "cmake --install failed"
for f in bin/zorbul-arena share/zorbul-arena/data/levels.json share/zorbul-arena/sounds/Fight.wav \
    share/zorbul-arena/portraits/CamTV.png share/applications/zorbul-arena.desktop \
    share/icons/hicolor/16x16/apps/zorbul-arena.png share/icons/hicolor/256x256/apps/zorbul-arena.png; do
    check '[ -f "$dir/prefix/$f" ]' "$f was not installed"
done
if command -v desktop-file-validate >/dev/null; then
    check 'desktop-file-validate "$dir/prefix/share/applications/zorbul-arena.desktop"' \
        "desktop-file-validate refused the desktop entry"
else
    echo "FAIL: desktop-file-validate is not installed (scripts/setup installs it)"
    fail=1
fi

# Moved, and run from a folder with nothing of the game in it.
mv "$dir/prefix" "$dir/moved"
mkdir "$dir/elsewhere" && cd "$dir/elsewhere"
"$dir/moved/bin/zorbul-arena" --version >"$dir/version"
check 'grep -Eq "^zorbul-arena [0-9]+\.[0-9]+\.[0-9]+$" "$dir/version"' \
    "--version printed: $(cat "$dir/version")"
"$dir/moved/bin/zorbul-arena" --headless --autoplay --seconds 60 --seed 3 --save-dir "$dir/save" \
    >"$dir/out" 2>"$dir/err"
check '[ $? -eq 0 ]' "the installed program exited non-zero: $(head -3 "$dir/err")"
pattern='^battle: result=(won|lost) map=[0-4] level=[0-9]+ team=(defender|attacker) character=[A-Za-z]+ kills=[0-9]+ defenders_left=[0-9]+ attackers_left=[0-9]+ coins=\+[0-9]+ seconds=[0-9.]+$'
check 'grep -Eq "$pattern" "$dir/out"' "no battle summary from the installed program"
check '! grep "^battle:" "$dir/out" | grep -Evq "$pattern"' "a summary line is malformed"
check '! grep -q "not found\|cannot open" "$dir/err"' "an asset was missed: $(grep -m1 "not found\|cannot open" "$dir/err")"

# Its asset folder gone: one line naming it, exit 1.
rm -rf "$dir/moved/share/zorbul-arena"
"$dir/moved/bin/zorbul-arena" --headless --frames 2 --save-dir "$dir/save2" >/dev/null 2>"$dir/err2"
code=$?
check '[ $code -eq 1 ]' "a missing asset folder exited $code, expected 1"
check '[ "$(wc -l <"$dir/err2")" -eq 1 ] && grep -q "$dir/moved/share/zorbul-arena/data" "$dir/err2"' \
    "the error does not name the folder: $(cat "$dir/err2")"
# The Debian package: its dependencies come from the libraries the program links.
if (cd "$dir" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$dir/pkg" >"$dir/cpack" 2>&1); then
    deb=$(ls "$dir"/pkg/zorbul-arena_*_amd64.deb 2>/dev/null | head -1)
    depends=$(dpkg-deb -f "$deb" Depends 2>/dev/null)
    check 'grep -q "libsdl2" <<<"$depends" && grep -q "fonts-dejavu-core" <<<"$depends"' \
        "the package's Depends lacks the libraries: $depends"
    check 'dpkg-deb -c "$deb" 2>/dev/null | grep -q "usr/share/zorbul-arena/data/levels.json"' \
        "the package lacks the data assets"
else
    echo "FAIL: cpack -G DEB failed: $(tail -3 "$dir/cpack")"
    fail=1
fi
exit $fail
