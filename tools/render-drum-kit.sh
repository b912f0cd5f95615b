#!/usr/bin/env bash
# Renders the small drum kit that plays the drum line of scores: for each of the nine
# drum pieces a score can hold, three takes of a plain hit and three of an accented one,
# from the percussion channel of Debian's General MIDI SoundFont. Files are named
# <piece>-<plain|accent>-<take>.wav (stereo, 16-bit, 48 kHz), cut to a short ring.
#
# Usage: tools/render-drum-kit.sh <output folder>
# Does nothing when the folder already holds a kit made by this version of the script;
# renders nothing, with a warning, when fluidsynth or the SoundFont is missing (scores
# then play without drums).
set -euo pipefail

out=${1:?usage: render-drum-kit.sh <output folder>}
source "$(dirname "$0")/render-common.sh"
qv_render_start "drum kit"

# piece:GM key:seconds kept
pieces=(kick:36:0.8 snare:38:0.8 hiHat:42:0.5 openHiHat:46:1.2 pedalHiHat:44:0.5
        tom:45:1.0 crash:49:2.0 ride:51:1.5 other:37:0.5)
# Three takes per accent, a little apart in force so that repeated hits do not sound
# mechanically alike.
plain_velocities=(90 96 102)
accent_velocities=(116 122 127)

echo "render-drum-kit: rendering 54 drum hits into $out"
# Each hit held a quarter, then rung out in a slot of its own.
hits=()
for entry in "${pieces[@]}"; do
    IFS=: read -r piece key seconds <<<"$entry"
    for accent in plain accent; do
        if [ "$accent" = plain ]; then velocities=("${plain_velocities[@]}"); else velocities=("${accent_velocities[@]}"); fi
        for take in 1 2 3; do
            hits+=("$piece-$accent-$take:$key:${velocities[$((take - 1))]}:480:$seconds")
        done
    done
done
render_notes 9 - 5 "${hits[@]}"

for wav in "$work"/*.wav; do
    [ -s "$wav" ] || { echo "render-drum-kit: $(basename "$wav") came out empty" >&2; exit 1; }
done
mv -f "$work"/*.wav "$out/"
qv_render_finish
echo "render-drum-kit: 54 hits in $out"
