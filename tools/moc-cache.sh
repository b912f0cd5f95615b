#!/usr/bin/env bash
# Runs moc through a cache of its outputs, as the compiler runs through ccache: a fresh clone
# runs moc on some three hundred headers, most of a second of CPU each, nearly all of it
# spent reading Qt's headers again. The build calls it in moc's place (cmake/BuildSpeed.cmake):
#
#   moc-cache.sh <moc> <moc's identity> <source folder> <build folder> <moc's arguments…>
#
# An entry is found by moc's identity, its arguments and the header's contents, and holds the
# list of every file moc read (its dependency file) with their contents' hashes: it is used
# only while each of them is unchanged, so a header changed anywhere moc looked runs moc
# again. Paths are kept relative to the source folder, which holds the build folder, so that
# every clone shares the entries. Anything the cache does not understand (no output or
# dependency file, a folder name with spaces) goes straight to moc. A hit starts a handful of
# processes, since starting one is most of its cost. The cache lives in $QV_MOC_CACHE (by
# default ~/.cache/quorvalen/moc); QV_MOC_CACHE=off turns it off.
set -euo pipefail

moc=$1 identity=$2 source_root=$3 build_root=$4
shift 4
cache=${QV_MOC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvalen/moc}
[ "$cache" = off ] && exec "$moc" "$@"
case "$source_root$build_root$cache" in *[[:space:]\\\|@]*) exec "$moc" "$@" ;; esac

output='' depfile='' wants_depfile='' input='' previous='' arguments=''
for argument in "$@"; do
    case "$previous" in
    -o) output=$argument ;;
    --dep-file-path) depfile=$argument ;;
    esac
    case "$argument" in
    --output-dep-file) wants_depfile=1 ;;
    -*) ;;
    # Options read from a file would be missing from the key.
    @*) exec "$moc" "$@" ;;
    *) case "$previous" in -o | --dep-file-path | --include) ;; *) input=$argument ;; esac ;;
    esac
    previous=$argument
    argument=${argument//"$build_root"/@BUILD@}
    arguments+=${argument//"$source_root"/@SOURCE@}$'\n'
done
depfile=${depfile:-$output.d}
case "$cache" in /*) ;; *) cache=$PWD/$cache ;; esac
if [ -z "$wants_depfile" ] || [ ! -f "$input" ] || [ "${output:0:1}${depfile:0:1}${input:0:1}" != /// ]; then
    exec "$moc" "$@"
fi

header=$(sha256sum <"$input")
key=$(printf '%s\n%s%s\n' "$identity" "$arguments" "$header" | sha256sum)
folder=$cache/${key:0:2}/${key:2:38}

# The entries list what moc read relative to the source folder where they lie in it.
cd "$source_root"
for entry in "$folder"/*/; do
    [ -f "$entry/deps" ] || continue
    if sha256sum --check --status "$entry/deps" 2>/dev/null; then
        IFS= read -r -d '' code <"$entry/moc.cpp" || true
        IFS= read -r -d '' dependencies <"$entry/moc.d" || true
        dependencies=${dependencies//@BUILD@/"$build_root"}
        printf '%s' "$code" >"$output"
        printf '%s' "${dependencies//@SOURCE@/"$source_root"}" >"$depfile"
        touch "$entry"
        exit 0
    fi
done

"$moc" "$@"

# Keeps what moc wrote as an entry, made aside and renamed into place, so that a run stopped
# halfway or another build storing the same entry at once leaves no half entry behind. Keeping
# it is a convenience: when anything fails, moc's own output stands and nothing is kept.
partial=''
trap '[ -z "$partial" ] || rm -rf "$partial"' EXIT
keep() {
    local read_files file
    # Every file after the rule's target is something moc read.
    mapfile -t read_files < <(sed -e 's/\\$//' -e '1s/^[^:]*://' "$depfile" | tr ' ' '\n' | sed '/^$/d')
    [ "${#read_files[@]}" -gt 0 ] || return 1
    for file in "${read_files[@]}"; do
        [ -f "$file" ] || return 1
    done
    # An output that names the source folder could not serve another clone.
    ! grep -qF "$source_root" "$output" || return 1
    mkdir -p "$folder" && partial=$(mktemp -d "$cache/partial.XXXXXX") || return 1
    sha256sum -- "${read_files[@]}" >"$partial/sums" || return 1
    sed -e "s|  $source_root/|  |" "$partial/sums" >"$partial/deps" || return 1
    rm -f "$partial/sums"
    cp "$output" "$partial/moc.cpp" || return 1
    sed -e "s|$build_root|@BUILD@|g" -e "s|$source_root|@SOURCE@|g" "$depfile" >"$partial/moc.d" || return 1
    mv -T "$partial" "$folder/$(sha256sum <"$partial/deps" | cut -c1-16)" 2>/dev/null
}
keep || true
# Now and then, entries unused for a month go: every version of every header would
# otherwise stay for ever.
if ((RANDOM % 64 == 0)); then
    find "$cache" -mindepth 3 -maxdepth 3 -type d -mtime +30 -exec rm -rf {} + 2>/dev/null || true
fi
