#!/usr/bin/env bash
# The layering check on small trees: a loop made by angle-bracket includes fails as one made by
# quoted includes does, in a plain module's three trees and in an app's source folder alike;
# folders that include one way only pass, and includes of other libraries are no arrows.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-layering.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

write() { mkdir -p "$(dirname "$1")"; printf '%s\n' "$2" >"$1"; }
expect() { # status folder
    local status=0
    python3 "$check" "$2" >"$work/out" || status=$?
    if [ "$status" -ne "$1" ]; then
        echo "expected exit $1 for $2, got $status:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}

module=$work/Mod
write "$module/include/Mod/Low/A.h" '#include <vector>'
write "$module/include/Mod/High/B.h" '#include <Mod/Low/A.h>'
write "$module/src/High/B.cpp" '#include "Mod/High/B.h"'
write "$module/tests/Low/ATests.cpp" '#include <gtest/gtest.h>'
expect 0 "$module"
write "$module/src/Low/A.cpp" '#include <Mod/High/B.h>'
expect 1 "$module"
grep -q 'src/Low/A.cpp -> Mod/High/B.h' "$work/out"

app=$work/app
write "$app/Views/V.h" '#include <Services/S.h>'
write "$app/Services/S.h" '#include <QString>'
expect 0 "$app"
write "$app/Services/S.cpp" '#include "Views/V.h"'
expect 1 "$app"
echo "layering check: all cases hold"
