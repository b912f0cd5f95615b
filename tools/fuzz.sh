#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined-behaviour
# sanitizers on) and runs each for a given number of minutes, starting from its
# committed seeds. Fuzzing is opt-in: the project's own build and tests never need clang.
#
#   tools/fuzz.sh [minutes per target, default 15] [target ...]
#
# A target is a <Module>/fuzz/<Name>Fuzz.cpp source; its seeds are the files in
# <Module>/fuzz/corpus/<Name>/ (read only). What a run discovers is kept in
# build/fuzz/corpus/<Target>/, and a failing input in build/fuzz/artifacts/<Target>/.
# Exits non-zero when a target fails or cannot be built.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-15}
shift || true
build="$root/build/fuzz"
jobs=${QV_FUZZ_BUILD_JOBS:-3}

if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
    echo "usage: tools/fuzz.sh [minutes per target] [target ...]" >&2
    exit 2
fi

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null \
    || ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "Fuzzing needs clang with libFuzzer, which the build does not install. As root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends clang" >&2
    exit 2
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    while IFS= read -r source; do
        targets+=("$(basename "$source" .cpp)")
    done < <(find "$root" -path "$root/build" -prune -o -path '*/fuzz/*Fuzz.cpp' -print | sort)
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets found" >&2
    exit 2
fi

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
    source=$(find "$root" -path "$root/build" -prune -o -path "*/fuzz/$target.cpp" -print | head -n 1)
    module=$(dirname "$(dirname "$source")")
    seeds="$module/fuzz/corpus/${target%Fuzz}"
    binary=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    mkdir -p "$work" "$artifacts"
    seedFolders=()
    [ -d "$seeds" ] && seedFolders+=("$seeds")
    [ "$target" = ScoreDocumentFuzz ] && seedFolders+=("$module/tests/data/ScoreStore")
    echo "== $target: $minutes min from ${seedFolders[*]:-no seeds}"
    log="$build/$target.log"
    if "$binary" "$work" "${seedFolders[@]}" -max_total_time=$((minutes * 60)) -max_len=65536 -timeout=30 \
        -rss_limit_mb=2048 -report_slow_units=5 -print_final_stats=1 -artifact_prefix="$artifacts" \
        >"$log" 2>&1; then
        echo "   clean: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs," \
            "corpus $(find "$work" -type f | wc -l) inputs"
    else
        echo "   FAILED: see $log and $artifacts" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*Slowest unit|.*deadly signal)' "$log" | head -n 5 >&2 || true
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
