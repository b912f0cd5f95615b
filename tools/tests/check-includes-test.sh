#!/usr/bin/env bash
# The compiled-alone check on a small tree built in one batch: a file that leans on the file
# before it for an include fails, and so does a header that leans on what its includer read
# first; a tree whose files include what they use passes. Recorded files are not compiled again
# until they, or a file they include, change.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-includes.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/tools" "$work/build/Unity"

write() { printf '%s\n' "$2" >"$work/$1"; }
batch() { # the files of the one batch, in order
    : >"$work/build/Unity/unity_0_cxx.cxx"
    for file in "$@"; do echo "#include \"$work/src/$file\"" >>"$work/build/Unity/unity_0_cxx.cxx"; done
    cat >"$work/build/compile_commands.json" <<JSON
[{"directory": "$work/build", "file": "$work/build/Unity/unity_0_cxx.cxx",
  "command": "g++ -std=c++20 -I$work/src -o unity.o -c $work/build/Unity/unity_0_cxx.cxx"}]
JSON
}
expect() { # status, then the check's arguments
    local status=0 want=$1
    shift
    python3 "$check" "$work/build" --root "$work" --jobs 2 "$@" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne "$want" ]; then
        echo "expected exit $want, got $status:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}

write src/a.cpp $'#include <vector>\nint a() { return int(std::vector<int>(2).size()); }'
write src/b.cpp 'int b() { return int(std::vector<int>(3).size()); }'
batch a.cpp b.cpp
g++ -std=c++20 -fsyntax-only "$work/build/Unity/unity_0_cxx.cxx"
expect 1 --all
grep -q 'src/b.cpp does not compile on its own' "$work/out"
! grep -q 'src/a.cpp does not' "$work/out"

write src/b.cpp $'#include <vector>\nint b() { return int(std::vector<int>(3).size()); }'
write src/h.h $'#pragma once\ninline std::string h() { return "h"; }'
write src/c.cpp $'#include <string>\n#include "h.h"\nstd::string c() { return h(); }'
batch a.cpp b.cpp c.cpp
expect 1 --all
grep -q 'src/h.h does not compile on its own' "$work/out"
! grep -q 'src/c.cpp does not' "$work/out"

write src/h.h $'#pragma once\n#include <string>\ninline std::string h() { return "h"; }'
expect 0 --record
grep -q 'Each of the 4 files compiles on its own: 4 compiled alone now' "$work/out"
[ "$(grep -vc '^#' "$work/tools/compiled-alone.txt")" -eq 4 ]
expect 0
grep -q '0 compiled alone now' "$work/out"

write src/h.h $'#pragma once\ninline std::string h() { return "h"; }'
expect 1
grep -q 'src/h.h does not compile on its own' "$work/out"
grep -q '(2 of 4 compiled alone' "$work/out"
echo "compiled-alone check: all cases hold"
