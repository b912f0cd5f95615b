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

# One hit on the percussion channel, held a quarter at 120 bpm, then two seconds of ring.
write_hit() {
    local file=$1 key=$2 velocity=$3 track length
    track="00ff510307a120"
    track+="0099$(printf '%02x%02x' "$key" "$velocity")"
    track+="83600089$(printf '%02x' "$key")00"
    track+="9e00ff2f00"
    length=$(printf '%08x' $((${#track} / 2)))
    printf '%s' "4d546864000000060000000101e0""4d54726b${length}${track}" \
        | sed 's/../\\x&/g' | xargs -0 printf '%b' >"$file"
}

echo "render-drum-kit: rendering 54 drum hits into $out"
jobs_max=$(nproc 2>/dev/null || echo 4)
for entry in "${pieces[@]}"; do
    IFS=: read -r piece key seconds <<<"$entry"
    for accent in plain accent; do
        if [ "$accent" = plain ]; then velocities=("${plain_velocities[@]}"); else velocities=("${accent_velocities[@]}"); fi
        for take in 1 2 3; do
            name="$piece-$accent-$take"
            write_hit "$work/$name.mid" "$key" "${velocities[$((take - 1))]}"
            {
                render "$work/$name.mid" "$work/$name.wav" && cut_wav "$work/$name.wav" "$seconds"
            } &
            while (($(jobs -rp | wc -l) >= jobs_max)); do
                wait -n
            done
        done
    done
done
wait

for wav in "$work"/*.wav; do
    [ -s "$wav" ] || { echo "render-drum-kit: $(basename "$wav") came out empty" >&2; exit 1; }
done
mv -f "$work"/*.wav "$out/"
printf '%s\n' "$script_hash" >"$stamp"
echo "render-drum-kit: 54 hits in $out"
