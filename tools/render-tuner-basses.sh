#!/usr/bin/env bash
# Renders the notes the tuner benchmark listens to as recorded basses: every semitone from
# B0 (MIDI 23) to G3 (MIDI 55) of the General MIDI finger, pick, fretless and slap basses
# (programs 34 to 37), at 44.1 and 48 kHz, from Debian's General MIDI SoundFont, into
# <output folder>/<bass>-<rate>/<note>.wav (B0.wav, C1.wav, Cs1.wav … G3.wav). Each note is
# held 2.8 s and kept for 3 s from its attack; the benchmark measures each note's true
# frequency from the render itself, since the SoundFont's own tuning is off by a few cents.
#
# Usage: tools/render-tuner-basses.sh <output folder>
# Does nothing when the folder already holds what this version of the script made;
# renders nothing, with a warning, when fluidsynth or the SoundFont is missing.
set -euo pipefail

out=${1:?usage: render-tuner-basses.sh <output folder>}
source "$(dirname "$0")/render-common.sh"
qv_render_start "tuner bench basses"

names=(C Cs D Ds E F Fs G Gs A As B)
basses=(finger:33 pick:34 fretless:35 slap:36)

notes=()
for midi in $(seq 23 55); do
    notes+=("${names[$((midi % 12))]}$((midi / 12 - 1)):$midi:100:2688:3")
done

for rate in 44100 48000; do
    for entry in "${basses[@]}"; do
        bass=${entry%%:*}
        echo "render-tuner-basses: rendering the $bass bass at $rate Hz"
        render_rate=$rate render_notes 0 "${entry##*:}" 4 "${notes[@]}"
        for wav in "$work"/*.wav; do
            [ -s "$wav" ] || { echo "render-tuner-basses: $(basename "$wav") came out empty" >&2; exit 1; }
        done
        mkdir -p "$out/$bass-$rate"
        mv -f "$work"/*.wav "$out/$bass-$rate/"
    done
done
qv_render_finish
echo "render-tuner-basses: ${#notes[@]} notes of ${#basses[@]} basses at 2 rates in $out"
