#!/usr/bin/env bash
# Trains the onset network of the transcription from scratch and measures it: renders the
# training, validation and test takes (tools/render-onset-takes.py, fixed seeds), trains
# with onset-trainer, writes onset.bin and onset.seuil into the resource folder and prints
# the F-measure of the test takes (seeds never trained on), clean and noisy.
#
# Usage: tools/train-onset-network.sh <build folder, e.g. build/release> [work folder]
# Takes about ten minutes on three cores; the rendered takes (about 1 GB) stay in the work
# folder, a temporary one unless given.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: train-onset-network.sh <build folder> [work folder]}
work=${2:-$(mktemp -d)}
jobs=${ONSET_JOBS:-3}
resources="$root/QuorvalenAudio/resources/Transcription"

cmake --build "$build" --target onset-trainer
trainer="$build/QuorvalenAudio/onset-trainer"

render() {
    local folder=$1
    shift
    [ -f "$work/$folder/takes.tsv" ] || python3 "$root/tools/render-onset-takes.py" "$work/$folder" --jobs "$jobs" "$@"
}
render train --seed 1401 --takes 360 --condition mixed
render validation --seed 2402 --takes 60 --condition mixed
render test-clean --seed 3403 --takes 120 --condition clean
render test-noisy --seed 3403 --takes 120 --condition noisy

"$trainer" train "$work/train" "$work/validation" "$resources" --hidden 32,16 --seed 7 --epochs 12 \
    --batch 256 --rate 0.001 --positive-weight 3
"$trainer" evaluate "$work/test-clean" "$resources"
"$trainer" evaluate "$work/test-noisy" "$resources"
