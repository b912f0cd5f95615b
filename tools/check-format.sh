#!/usr/bin/env bash
# Checks that every tracked C++ file is as clang-format writes it with the tree's .clang-format.
# Names the files that differ and the command that formats them; exits 1 when there are any.
# Runs on every core, a few seconds for the whole tree.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (tools/packages.txt lists it)." >&2
    exit 1
fi
# --dry-run names each place that differs as "file:line:column: error: ..."; the files are kept.
differ=$(git ls-files -z -- '*.cpp' '*.h' \
    | { xargs -0 -r -n 64 -P "$(nproc)" clang-format --style=file --dry-run --Werror 2>&1 || true; } \
    | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u)
if [ -n "$differ" ]; then
    echo "These files are not formatted as .clang-format says:" >&2
    printf '  %s\n' $differ >&2
    echo "Format them with:" >&2
    echo "  clang-format -i --style=file" $differ >&2
    exit 1
fi
echo "Every C++ file is formatted."
