#!/usr/bin/env bash
# Renders the sample instruments of the backing engine into its "Backing" resource folder,
# from Debian's General MIDI SoundFont: the drum kit "tamkit" with its kit.json, the sampled
# keys (piano, vibes), the guitar with its guitar.json, the brass (trumpet, trombone, their
# sustained and vibrato takes, the mutes, horns and tuba), the three string sections
# sustained and pizzicato, and the nine hand-percussion instruments, each folder with the
# instrument.json that describes its files. Everything is rendered at 44.1 kHz, the rate
# the backing renders at, as 16-bit stereo WAV; one synthesiser run per instrument.
#
# Pitched instruments are sampled every few semitones and pitched by the engine in
# between. They have no loop points, so sustained notes are held for 8 s: longer than
# the longest note the arranger writes (a pad lasts at most one bar, 6 s at 40 bpm).
#
# Usage: tools/render-backing.sh <output folder>
# Does nothing when the folder already holds what this version of the script made;
# renders nothing, with a warning, when fluidsynth or the SoundFont is missing (the
# backing then reports which resources it lacks).
set -euo pipefail

out=${1:?usage: render-backing.sh <output folder>}
source "$(dirname "$0")/render-common.sh"
qv_render_start "backing instruments"
render_rate=44100

# Every description file is written by this one helper from the notes rendered into a
# folder: python3 reads "kind arguments…" and the list of names.
describe() {
    python3 - "$@" <<'PY'
import json, math, os, sys, wave

kind, folder = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]

def peak_db(path):
    with wave.open(path, "rb") as w:
        data = w.readframes(w.getnframes())
        width = w.getsampwidth()
    peak = max((abs(int.from_bytes(data[i:i + width], "little", signed=True))
                for i in range(0, len(data), width * 64)), default=0)
    return round(20 * math.log10(max(peak, 1) / 32768), 2)

def write(name, value):
    with open(os.path.join(folder, name), "w") as f:
        json.dump(value, f, indent=2, sort_keys=True)
        f.write("\n")

if kind == "instrument":
    # name release entries "file:centre:lowKey:highKey:lowVelocity:highVelocity"
    name, release = rest[0], float(rest[1])
    zones = []
    for entry in rest[2:]:
        file, centre, low, high, lowv, highv = entry.split(":")
        zones.append({"lowKey": int(low), "highKey": int(high), "center": int(centre), "tune": 0,
                      "lowVelocity": int(lowv), "highVelocity": int(highv), "files": [file]})
    # Round-robin takes of one zone share its entry.
    merged = {}
    for zone in zones:
        key = (zone["lowKey"], zone["highKey"], zone["center"], zone["lowVelocity"], zone["highVelocity"])
        if key in merged:
            merged[key]["files"] += zone["files"]
        else:
            merged[key] = zone
    write("instrument.json", {"name": name, "sampleRate": 44100, "release": release,
                              "zones": list(merged.values())})
elif kind == "kit":
    # entries "articulation:lowVelocity:highVelocity:file"
    articulations = {}
    for entry in rest:
        name, lowv, highv, file = entry.split(":")
        layers = articulations.setdefault(name, {"name": name, "layers": []})["layers"]
        if layers and layers[-1]["lowVelocity"] == int(lowv):
            layers[-1]["files"].append(file)
        else:
            layers.append({"lowVelocity": int(lowv), "highVelocity": int(highv), "files": [file]})
    write("kit.json", {"name": "tamkit", "sampleRate": 44100, "articulations": articulations})
elif kind == "guitar":
    # entries "string:fret:midi:kind:layer:file:seconds"
    samples = []
    for entry in rest:
        string, fret, midi, sample_kind, layer, file, seconds = entry.split(":")
        samples.append({"string": int(string), "fret": int(fret), "midi": int(midi), "kind": sample_kind,
                        "layer": layer, "played": "fluidsynth", "file": file, "tune": 0,
                        "peakDB": peak_db(os.path.join(folder, file)), "seconds": float(seconds)})
    write("guitar.json", {"name": "guitar", "sampleRate": 44100, "channels": 2,
                          "openStrings": [64, 59, 55, 50, 45, 40], "samples": samples})
PY
}

step=0
steps=34
progress() {
    step=$((step + 1))
    echo "render-backing: [$step/$steps] $1"
}

# Moves what the last run cut into the instrument's folder.
keep_rendered() {
    local folder=$1 wav
    mkdir -p "$out/$folder"
    for wav in "$work"/*.wav; do
        [ -s "$wav" ] || { echo "render-backing: $folder/$(basename "$wav") came out empty" >&2; exit 1; }
    done
    mv -f "$work"/*.wav "$out/$folder/"
}

# A pitched instrument sampled every `step` semitones from `low` to `high`, each zone
# reaching halfway to its neighbours, in one or more velocity layers "velocity:low:high".
#
# pitched <folder> <GM program> <low> <high> <step> <held s> <kept s> <release s> <layer…>
pitched() {
    local folder=$1 program=$2 low=$3 high=$4 interval=$5 held=$6 kept=$7 release=$8
    shift 8
    local layers=("$@") notes=() zones=() centre layer velocity lowv highv name below above
    progress "$folder"
    for ((centre = low; centre <= high; centre += interval)); do
        below=$((centre - interval / 2))
        above=$((centre + (interval - 1) / 2))
        for layer in "${layers[@]}"; do
            IFS=: read -r velocity lowv highv <<<"$layer"
            name="n${centre}v${velocity}"
            notes+=("$name:$centre:$velocity:$((held * 960)):$kept")
            zones+=("$name.wav:$centre:$below:$above:$lowv:$highv")
        done
    done
    render_notes 0 "$program" $((kept + 2)) "${notes[@]}"
    keep_rendered "$folder"
    describe instrument "$out/$folder" "$(basename "$folder")" "$release" "${zones[@]}"
}

# Keys.
pitched piano 0 33 96 3 6 6 0.4 60:0:79 110:80:127
pitched vibes 11 48 90 3 4 5 0.5 100:0:127

# Brass: plain notes held 4 s, sustained ones 8 s; vibrato takes with the modulation
# wheel; both mutes from the muted trumpet, the harmon one with a little vibrato.
brass_layers=(72:0:95 112:96:127)
pitched brass/trumpet 56 52 84 4 4 4 0.15 "${brass_layers[@]}"
pitched brass/trombone 57 40 76 4 4 4 0.15 "${brass_layers[@]}"
pitched brass/trumpet-sus 56 52 84 4 8 8 0.2 95:0:127
pitched brass/trombone-sus 57 40 76 4 8 8 0.2 95:0:127
render_controls="1:72"
pitched brass/trumpet-vib 56 52 84 4 4 4 0.15 "${brass_layers[@]}"
pitched brass/trombone-vib 57 40 76 4 4 4 0.15 "${brass_layers[@]}"
render_controls="1:36"
pitched brass/trumpet-harmon 59 52 84 4 4 4 0.15 95:0:127
render_controls=""
pitched brass/trumpet-straight 59 52 84 4 4 4 0.15 "${brass_layers[@]}"
pitched brass/horn 60 40 76 4 4 4 0.2 "${brass_layers[@]}"
pitched brass/horn-sus 60 40 76 4 8 8 0.25 95:0:127
pitched brass/horn-mute 60 40 76 4 4 4 0.2 52:0:127
pitched brass/tuba 58 28 60 4 4 4 0.2 "${brass_layers[@]}"

# Strings: the two upper sections from the ensembles, the celli from the cello; every
# section plucked from the pizzicato strings.
pitched strings/violins-sus 48 55 95 4 8 8 0.4 90:0:127
pitched strings/violas-sus 49 48 84 4 8 8 0.4 90:0:127
pitched strings/celli-sus 42 36 72 4 8 8 0.4 90:0:127
pitched strings/violins-pizz 45 55 95 4 1 1 0.2 100:0:127
pitched strings/violas-pizz 45 48 84 4 1 1 0.2 100:0:127
pitched strings/celli-pizz 45 36 72 4 1 1 0.2 100:0:127

# Hand percussion from the percussion channel: each stroke number the patterns write
# (60 and up) is one zone of its own, played in round robin from two takes a little apart
# in force.
#
# percussion <instrument> <kept s> <stroke:GM key:velocity…>
percussion() {
    local instrument=$1 kept=$2 entry stroke key velocity take notes=() zones=()
    shift 2
    progress "percussion/$instrument"
    for entry in "$@"; do
        IFS=: read -r stroke key velocity <<<"$entry"
        for take in 1 2; do
            notes+=("s${stroke}t$take:$key:$((velocity - 6 + 8 * (take - 1))):240:$kept")
            zones+=("s${stroke}t$take.wav:$stroke:$stroke:$stroke:0:127")
        done
    done
    render_notes 9 - 3 "${notes[@]}"
    keep_rendered "percussion/$instrument"
    describe instrument "$out/percussion/$instrument" "$instrument" 0.1 "${zones[@]}"
}
percussion shaker 0.5 60:70:100 61:70:72 62:70:52
percussion cabasa 0.5 60:69:100 61:69:74
percussion agogo 1 60:67:100 62:68:100
percussion cowbell 1 60:56:110 61:56:84 62:56:64
percussion claves 0.6 60:75:100
percussion guiro 1 60:73:100 61:73:74 63:74:100
percussion bongos 0.8 60:60:104 61:61:104 62:60:76 63:61:76
percussion tambourine 1 60:54:100
percussion congas 1.2 60:62:100 61:63:104 62:64:104 63:63:80 64:64:80 65:62:76

# The guitar: every note from the low E string's open note to the 15th fret of the high
# E string, ringing, palm-muted and dead, in three dynamics. Positions that sound the same
# pitch share one recording.
guitar_kind() {
    local kind=$1 program=$2 held_ticks=$3 kept=$4 slot=$5 midi layer velocity notes=()
    progress "guitar ($kind)"
    for midi in $(seq 40 79); do
        for layer in doux:55 moyen:85 fort:115; do
            velocity=${layer#*:}
            notes+=("$kind-${layer%%:*}-$midi:$midi:$velocity:$held_ticks:$kept")
        done
    done
    render_notes 0 "$program" "$slot" "${notes[@]}"
    keep_rendered guitar
}
guitar_kind tenue 27 3840 4 5
guitar_kind etouffee 28 240 0.6 1
guitar_kind morte 28 30 0.25 1
guitar_samples=()
open_strings=(64 59 55 50 45 40)
for string in 1 2 3 4 5 6; do
    for fret in $(seq 0 15); do
        midi=$((open_strings[string - 1] + fret))
        ((midi <= 79)) || continue
        for kind in tenue:4 etouffee:0.6 morte:0.25; do
            for layer in doux moyen fort; do
                guitar_samples+=("$string:$fret:$midi:${kind%%:*}:$layer:${kind%%:*}-$layer-$midi.wav:${kind#*:}")
            done
        done
    done
done
describe guitar "$out/guitar" "${guitar_samples[@]}"

# The drum kit: every articulation the kit map names, in three velocity layers of two
# takes each; the brush articulations from the brush kit of the SoundFont.
#
# kit_run <GM drum kit> <articulation:GM key:kept s…>
kit_entries=()
kit_run() {
    local kit=$1 entry name key kept layer velocity lowv highv take notes=()
    shift
    progress "tamkit (kit $kit)"
    for entry in "$@"; do
        IFS=: read -r name key kept <<<"$entry"
        for layer in 50:1:64 86:65:100 116:101:127; do
            IFS=: read -r velocity lowv highv <<<"$layer"
            for take in 1 2; do
                notes+=("$name-$velocity-$take:$key:$((velocity - 4 + 6 * (take - 1))):240:$kept")
                kit_entries+=("$name:$lowv:$highv:$name-$velocity-$take.wav")
            done
        done
    done
    render_notes 9 "$kit" 4 "${notes[@]}"
    keep_rendered tamkit
}
kit_run 0 Kdrum_with_contact:36:0.8 Snare:38:0.9 Snare_rim:37:0.5 Hihat_closed:42:0.5 \
    Hihat_closed_shank:42:0.5 Hihat_semi_open:46:0.9 Hihat_open:46:1.8 Hihat_open_tip:46:1.5 \
    Hihat_foot:44:0.5 Ride_tip:51:2.5 Ride_shank_bell:53:2.5 Crash_left_shank:49:3 \
    Crash_right_shank:57:3 Tom1:50:1.2 Tom2:47:1.3 Tom3:43:1.5
kit_run 40 Snare_whisker:38:0.9 Snare_circle_whisker:40:0.9 Hihat_closed_whisker:42:0.5 \
    Hihat_open_whisker:46:1.5 Ride_whisker:51:2.5 Crash_left_whisker:49:3 Crash_right_whisker:57:3 \
    Tom1_whisker:50:1.2 Tom2_whisker:47:1.3 Tom3_whisker:43:1.5
describe kit "$out/tamkit" "${kit_entries[@]}"

qv_render_finish
echo "render-backing: $step instruments in $out"
