#!/usr/bin/env bash
# The moc cache (tools/moc-cache.sh) with a stand-in for moc that counts its runs: a second
# clone gets the first one's outputs without running moc, with its own paths; a change to any
# file moc read runs it again; each version stays usable; the cache can be turned off.
set -euo pipefail
cache_script=$(cd "$(dirname "$0")/.." && pwd)/moc-cache.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QV_MOC_CACHE=$work/cache FAKE_MOC_RUNS=$work/runs
: >"$FAKE_MOC_RUNS"

cat >"$work/fake-moc" <<'MOC'
#!/usr/bin/env bash
# Writes the header and the file it includes into its output, and both into the dependency file.
out= input=
while [ $# -gt 0 ]; do
    case $1 in
    -o) out=$2; shift ;;
    -I* | --output-dep-file) ;;
    *) input=$1 ;;
    esac
    shift
done
echo run >>"$FAKE_MOC_RUNS"
folder=$(dirname "$input")
cat "$input" "$folder/included.h" >"$out"
printf '%s: %s \\\n  %s\n' "$out" "$input" "$folder/included.h" >"$out.d"
MOC
chmod +x "$work/fake-moc"

fail() { echo "FAILED: $*" >&2; exit 1; }
runs() { wc -l <"$FAKE_MOC_RUNS"; }

# moc <clone>: runs the cache in that clone's place, as the build does.
moc() {
    local root=$work/$1 out=$work/$1/build/dev/gen/moc_header.cpp
    rm -f "$out" "$out.d"
    "$cache_script" "$work/fake-moc" "fake 1" "$root" "$root/build/dev" -I"$root/src" -o "$out" \
        --output-dep-file "$root/src/header.h"
}
for clone in a b; do
    mkdir -p "$work/$clone/src" "$work/$clone/build/dev/gen"
    echo "class Header;" >"$work/$clone/src/header.h"
    echo "#define ONE 1" >"$work/$clone/src/included.h"
done

moc a
[ "$(runs)" -eq 1 ] || fail "the first run did not run moc"
expected=$(cat "$work/a/build/dev/gen/moc_header.cpp")
moc a
[ "$(runs)" -eq 1 ] || fail "an unchanged header ran moc again"
[ "$(cat "$work/a/build/dev/gen/moc_header.cpp")" = "$expected" ] || fail "a hit wrote another output"

moc b
[ "$(runs)" -eq 1 ] || fail "a second clone ran moc again"
grep -q "^$work/b/build/dev/gen/moc_header.cpp: $work/b/src/header.h" "$work/b/build/dev/gen/moc_header.cpp.d" \
    || fail "the second clone's dependency file names another clone: $(cat "$work/b/build/dev/gen/moc_header.cpp.d")"

echo "#define ONE 2" >"$work/b/src/included.h"
moc b
[ "$(runs)" -eq 2 ] || fail "a change to a file moc read did not run moc again"
grep -q "ONE 2" "$work/b/build/dev/gen/moc_header.cpp" || fail "the output after the change is the old one"
moc a
[ "$(runs)" -eq 2 ] || fail "the first version was lost when the second was stored"
[ "$(cat "$work/a/build/dev/gen/moc_header.cpp")" = "$expected" ] || fail "the first clone got the second version"

QV_MOC_CACHE=off moc a
[ "$(runs)" -eq 3 ] || fail "QV_MOC_CACHE=off did not run moc"
[ -z "$(find "$work/cache" -name 'partial.*')" ] || fail "a half-made entry was left"
echo "moc cache: every case passed"
