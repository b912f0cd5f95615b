#!/usr/bin/env bash
# Renders the bass recordings the app plays: one note per semitone from E1 (MIDI 28) to
# G3 (MIDI 55), named E1.wav, Fs1.wav … G3.wav, and the two demo loops demo_1.wav
# (heavy) and demo_2.wav (funky), from Debian's General MIDI SoundFont with the
# fingered electric bass (program 34). The riffs are our own, written here as small
# MIDI files. Everything is rendered at 48 kHz; the app keeps the first channel and
# cuts the silence before each note's attack when it loads them.
#
# Usage: tools/render-samples.sh <output folder>
# Does nothing when the folder already holds a complete set made by this version of
# the script; renders nothing, with a warning, when fluidsynth or the SoundFont is
# missing (the app then plays a synthesised tone).
set -euo pipefail

out=${1:?usage: render-samples.sh <output folder>}
source "$(dirname "$0")/render-common.sh"
qv_render_start "bass samples"

names=(C Cs D Ds E F Fs G Gs A As B)

# A monophonic line: "note:velocity:length:gap …" in ticks; note 0 is a rest of `length`.
# Ends with the delta time of the end of the track, so that the last gap is kept.
line_events() {
    local events="" event pending=0 entry note velocity length gap
    for entry in "$@"; do
        IFS=: read -r note velocity length gap <<<"$entry"
        if ((note == 0)); then
            pending=$((pending + length + gap))
            continue
        fi
        add_vlq "$pending"
        printf -v event '90%02x%02x' "$note" "$velocity"
        events+=$event
        add_vlq "$length"
        printf -v event '80%02x00' "$note"
        events+=$event
        pending=$gap
    done
    add_vlq "$pending"
    printf '%s' "$events"
}

# Notes: held 2.5 s, then 0.5 s for the release.
echo "render-samples: rendering 28 notes (E1 to G3) and 2 demos into $out"
notes=()
for midi in $(seq 28 55); do
    notes+=("${names[$((midi % 12))]}$((midi / 12 - 1)):$midi:100:2400:3")
done
render_notes 0 33 5 "${notes[@]}"
echo "render-samples: 28 notes done; rendering demo_1"

# demo_1, heavy: E minor eighths at 100 bpm, two bars played twice.
e=240
heavy=()
for pass in 1 2; do
    heavy+=(28:120:$((e - 40)):40 28:70:$((e - 60)):60 28:120:$((e - 40)):40 31:115:$((e - 20)):20
            28:70:$((e - 60)):60 33:118:$((e - 20)):20 34:112:$((e - 20)):20 33:105:$((e - 40)):40
            28:120:$((e - 40)):40 28:70:$((e - 60)):60 28:120:$((e - 40)):40 31:115:$((e - 20)):20
            35:118:$((2 * e - 40)):40 33:110:$((e - 20)):20 31:105:$((e - 40)):40)
done
write_midi "$work/demo_1.mid" 600000 "00c021$(line_events "${heavy[@]}")"
render "$work/demo_1.mid" "$work/demo_1.wav"
cut_wav "$work/demo_1.wav" 9.6 # four bars at 100 bpm

echo "render-samples: rendering demo_2"
# demo_2, funky: syncopated sixteenths at 100 bpm with octaves and ghost notes.
s=120
funky=()
for pass in 1 2; do
    funky+=(28:120:$((s - 20)):20 0:0:$s:0 40:110:$((s - 40)):40 28:45:$((s - 60)):60
            28:115:$((s - 20)):20 0:0:$s:0 38:105:$((s - 30)):30 40:112:$((s - 30)):30
            0:0:$s:0 31:110:$((s - 20)):20 32:115:$((2 * s - 20)):20 28:45:$((s - 60)):60
            35:110:$((s - 30)):30 38:105:$((s - 40)):40 40:118:$((s - 30)):30
            28:120:$((s - 20)):20 0:0:$s:0 40:110:$((s - 40)):40 28:45:$((s - 60)):60
            33:115:$((s - 20)):20 0:0:$s:0 45:108:$((s - 30)):30 43:110:$((s - 30)):30
            40:112:$((s - 30)):30 38:105:$((s - 30)):30 35:110:$((2 * s - 20)):20
            28:45:$((s - 60)):60 31:112:$((s - 30)):30 33:115:$((s - 30)):30 0:0:$s:0)
done
write_midi "$work/demo_2.mid" 600000 "00c021$(line_events "${funky[@]}")"
render "$work/demo_2.mid" "$work/demo_2.wav"
cut_wav "$work/demo_2.wav" 9.6

for wav in "$work"/*.wav; do
    [ -s "$wav" ] || { echo "render-samples: $(basename "$wav") came out empty" >&2; exit 1; }
done
mv -f "$work"/*.wav "$out/"
qv_render_finish
echo "render-samples: 30 recordings in $out"
