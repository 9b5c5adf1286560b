#!/usr/bin/env bash
# The browser test: headless Chromium plays the site with touch (tests/web/browser.mjs).
# Screenshots and figures go to build-web/browser-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
modules=$("$root/scripts/web" --tools)
out=$root/build-web/browser-test
rm -rf "$out"
ZA_NODE_MODULES=$modules node "$root/tests/web/browser.mjs" "$root/build-web/site" "$out"
