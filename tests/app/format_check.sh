#!/usr/bin/env bash
# Every tracked C++ source is formatted as the root .clang-format says. To mend one:
#   clang-format -i FILE
set -u
cd "$(dirname "$0")/../.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "format_check: not a git checkout, nothing to compare"  # an unpacked source archive
    exit 0
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
