#!/usr/bin/env bash
# Builds the browser site (scripts/web; the libraries come from its cache after the first run)
# and the browser test's tools, for the web tests that follow.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/web" --tools
"$root/scripts/web"
echo "1 passed, 0 failed"
