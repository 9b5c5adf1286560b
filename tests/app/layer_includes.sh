#!/usr/bin/env bash
# Includes point down the layers only: app -> content -> game folders -> data -> engine. The
# link checks catch upward calls; this catches upward includes of header-only code as well.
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
exit $fail
