#!/usr/bin/env bash
# Without a display, or on one with no usable GL, the game says which in one line, points at
# --headless, and exits 1 instead of running on unseen.
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$1"; then echo "FAIL: $2"; cat "$dir/err"; fail=1; fi; }

# name | environment | words the line must hold
cases=(
    "unset|env -u DISPLAY -u WAYLAND_DISPLAY|no display is set"
    "wrong|env -u WAYLAND_DISPLAY DISPLAY=:97|the display :97 cannot be opened"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name envs words <<<"$c"
    $envs timeout 20 "$bin" --save-dir "$dir/save" >/dev/null 2>"$dir/err"
    code=$?
    check '[ $code -eq 1 ]' "$name display: exit $code, expected 1"
    check 'grep -q "$words" "$dir/err"' "$name display: no line saying '$words'"
    check 'grep -q -- "--headless --autoplay" "$dir/err"' "$name display: no hint at --headless"
done

# A display whose GL is older than the game needs.
if command -v xvfb-run >/dev/null; then
    MESA_GL_VERSION_OVERRIDE=2.1 xvfb-run -a -s "-screen 0 640x360x24" timeout 20 "$bin" \
        --save-dir "$dir/save" >/dev/null 2>"$dir/err"
    code=$?
    check '[ $code -eq 1 ]' "no GL: exit $code, expected 1"
    check 'grep -q "OpenGL 3.3 is not available" "$dir/err"' "no GL: the line does not name GL"
    check '! grep -q "no display" "$dir/err"' "no GL: taken for a missing display"
fi
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
