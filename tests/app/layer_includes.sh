#!/usr/bin/env bash
# Includes point down the layers only: app -> content -> game folders -> services -> data ->
# engine. The link checks catch upward calls; this catches upward includes of header-only code
# as well, and includes that climb out of their folder with "../", which no prefix check sees.
set -u
cd "$(dirname "$0")/../.."
fail=0
upward() {  # folders, then the include prefixes they must not use
    local folders=$1 banned=$2 hits
    hits=$(grep -rnE "#include \"($banned)/" $folders --include='*.h' --include='*.cpp')
    if [ -n "$hits" ]; then
        echo "FAIL: upward include from $folders:"
        echo "$hits"
        fail=1
    fi
}
game='battle|combat|progression|frontend'
upward "engine" "data|$game|content|app"
upward "data" "$game|content|app"
upward "battle combat progression frontend" "content|app"
upward "content" "app"

# Inside the engine the renderer stands on the core alone: the window, which pumps the
# platform's events into input and loads its icon as a picture, lives in engine/platform and
# hands the renderer a DrawSurface.
hits=$(grep -rnE '#include "engine/' engine/render --include='*.h' --include='*.cpp' |
    grep -vE '#include "engine/(core|render)/')
if [ -n "$hits" ]; then
    echo "FAIL: engine/render includes more than engine/core:"
    echo "$hits"
    fail=1
fi

hits=$(grep -rnE '#include "\.\./' engine data battle combat progression frontend content app \
    --include='*.h' --include='*.cpp')
if [ -n "$hits" ]; then
    echo "FAIL: include by a relative path (name the file from the top of the tree):"
    echo "$hits"
    fail=1
fi

# The services (listed in CMakeLists.txt) include the engine, data/ and one another only.
services=$(sed -n '/^set(SERVICE_SOURCES/,/)/p' CMakeLists.txt | grep -oE '[a-z]+/[A-Za-z/_]+\.cpp')
if [ -z "$services" ]; then
    echo "FAIL: no SERVICE_SOURCES list found in CMakeLists.txt"
    fail=1
fi
allowed='engine/|data/'
for cpp in $services; do
    allowed="$allowed|${cpp%.cpp}\.h"
done
for cpp in $services; do
    for file in "$cpp" "${cpp%.cpp}.h"; do
        hits=$(grep -nE '#include "' "$file" | grep -vE "#include \"($allowed)")
        if [ -n "$hits" ]; then
            echo "FAIL: the service $file includes a game header:"
            echo "$hits"
            fail=1
        fi
    done
done
exit $fail
