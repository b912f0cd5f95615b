#!/usr/bin/env bash
# Measures the whole transcription on held-out rendered takes and sets it beside aubio's:
# renders takes with seeds the onset network never saw (tools/render-onset-takes.py, seed
# 4404, clean and noisy, by default 20 takes of each bass program in each), runs `aubioonset` and
# `aubionotes` with their default settings on every take, and prints the table of
# transcription-eval: onset F-measure within 50 ms, precision, recall, pitch accuracy of the
# matched notes and string/fret agreement per program and condition, then the side-by-side
# table. Options after the work folder go to transcription-eval (--free: transcribe without
# the tempo; --stages, --passes: score each stage and each refinement pass too).
#
# Usage: tools/evaluate-transcription.sh <build folder, e.g. build/release> [work folder [options]]
# Needs fluidsynth with fluid-soundfont-gm, and aubio-tools (for this measure only:
# apt-get install aubio-tools). Renders 240 takes (about 240 MB) into the work folder,
# a temporary one unless given; a few minutes in all.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: evaluate-transcription.sh <build folder> [work folder [options]]}
work=${2:-$(mktemp -d)}
shift $(($# < 2 ? $# : 2))
jobs=${EVAL_JOBS:-2}
takes=${EVAL_TAKES:-120}

for tool in aubioonset aubionotes fluidsynth; do
    command -v "$tool" >/dev/null || { echo "evaluate-transcription: $tool is missing (apt-get install aubio-tools fluidsynth)" >&2; exit 1; }
done

cmake --build "$build" --target transcription-eval -j "$jobs"
evaluator="$build/tools/transcription-eval"

folders=()
for condition in clean noisy; do
    folder="$work/held-out-$condition"
    [ -f "$folder/takes.tsv" ] || python3 "$root/tools/render-onset-takes.py" "$folder" --seed 4404 --takes "$takes" \
        --condition "$condition" --jobs "$jobs"
    for sound in "$folder"/take-*.wav; do
        name=${sound%.wav}
        if [ ! -f "$name.aubionotes" ]; then
            aubioonset -i "$sound" >"$name.aubioonset"
            aubionotes -i "$sound" >"$name.partial" 2>/dev/null
            mv "$name.partial" "$name.aubionotes"
        fi
    done
    folders+=("$folder")
done

"$evaluator" --aubio "$@" "${folders[@]}"
