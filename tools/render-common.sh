# What the render scripts share, sourced by them. qv_render_start <what> stops the script
# at once when "$out" already holds what this version of the script made, or, with a
# warning, when fluidsynth or the SoundFont is missing; otherwise it copies what an earlier
# run with the same script, SoundFont and fluidsynth rendered from the render cache, or
# makes a work folder that goes when the script ends. qv_render_finish marks "$out" as done
# and keeps it in the cache. Sets soundfont, script_hash, stamp and work.
#
# The cache lives in $QV_RENDER_CACHE (by default ~/.cache/quorvalen/renders), so that a
# fresh clone or a second build folder copies the instruments in seconds instead of
# rendering them for minutes; QV_RENDER_CACHE=off turns it off.

qv_render_start() {
    local what=$1
    soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
    script_hash=$(cat "$0" "${BASH_SOURCE[0]}" | sha256sum | cut -d' ' -f1)
    stamp="$out/.rendered"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$script_hash" ]; then
        exit 0
    fi
    if ! command -v fluidsynth >/dev/null || [ ! -f "$soundfont" ]; then
        echo "$(basename "$0" .sh): fluidsynth or $soundfont missing; $what not rendered" >&2
        exit 0
    fi
    qv_render_cached_copy
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$out"
}

# The cache entry of this script's output: the script, the SoundFont and the synthesiser.
qv_render_cache_entry() {
    local cache=${QV_RENDER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvalen/renders} key
    [ "$cache" = "off" ] && return 1
    key=$({
        echo "$script_hash"
        stat -c '%s %Y' "$soundfont"
        fluidsynth --version 2>/dev/null | head -n 1
    } | sha256sum | cut -d' ' -f1)
    printf '%s/%s-%s' "$cache" "$(basename "$0" .sh)" "$key"
}

# Copies a cached render into "$out" and stops the script, when the cache has one.
qv_render_cached_copy() {
    local entry
    entry=$(qv_render_cache_entry) || return 0
    [ -f "$entry/.rendered" ] || return 0
    mkdir -p "$out"
    cp -R "$entry/." "$out/"
    exit 0
}

# Marks "$out" as made by this version of the script and keeps a copy in the cache; the
# copy is made aside and renamed, so that a run stopped halfway leaves no entry behind.
qv_render_finish() {
    local entry partial
    printf '%s\n' "$script_hash" >"$stamp"
    entry=$(qv_render_cache_entry) || return 0
    [ -e "$entry" ] && return 0
    partial="$entry.partial.$$"
    mkdir -p "$(dirname "$entry")"
    if mkdir -p "$partial" && cp -R "$out/." "$partial/"; then
        mv -T "$partial" "$entry" 2>/dev/null || rm -rf "$partial"
    else
        rm -rf "$partial"
    fi
}

# Renders a MIDI file with the SoundFont into a 16-bit WAV at `render_rate` Hz (48 kHz
# unless the script sets another rate). The synthesiser writes 4096 frames at a time rather
# than 64, a quarter of a million system calls fewer for an instrument; the samples are the
# same, only the file ends on a whole block, and every note is cut from it at its own place.
render() {
    local midi_file=$1 wav_file=$2
    fluidsynth -ni -q -R 0 -C 0 -g 0.9 -r "${render_rate:-48000}" -z 4096 -T wav \
        -O s16 -F "$wav_file" "$soundfont" "$midi_file" >/dev/null 2>&1
}

# Appends the hex of a MIDI variable-length quantity to `events`, in this shell: a render
# writes thousands of them, and a subshell for each was most of a render's time.
add_vlq() {
    local value=$1 hex byte
    printf -v hex '%02x' $((value & 0x7f))
    value=$((value >> 7))
    while ((value > 0)); do
        printf -v byte '%02x' $(((value & 0x7f) | 0x80))
        hex=$byte$hex
        value=$((value >> 7))
    done
    events+=$hex
}

# Writes a format-0 MIDI file (480 ticks per quarter) from the track's event hex, which
# starts with its first delta time; tempo in microseconds per quarter.
write_midi() {
    local file=$1 tempo=$2 events=$3 track length
    track="00ff5103$(printf '%06x' "$tempo")${events}ff2f00"
    length=$(printf '%08x' $((${#track} / 2)))
    printf '%s' "4d546864000000060000000101e0""4d54726b${length}${track}" \
        | sed 's/../\\x&/g' | xargs -0 printf '%b' >"$file"
}

# Renders many single notes in one synthesiser run and cuts each into its own WAV:
# loading the SoundFont takes far longer than rendering a note, so one run instead of
# one per note. Each note gets a slot of `slot` seconds, long enough for the previous
# note's ring to have died away, and keeps the first `keep` seconds of its slot.
#
# render_notes <channel 0-15> <program or -> <slot seconds> entry…
# where an entry is name:note:velocity:held ticks (at 120 bpm, 960 ticks a second):keep seconds.
# Controller settings sent before the first note, such as the modulation wheel for a
# vibrato, go in `render_controls` as "controller:value …".
render_notes() {
    local channel=$1 program=$2 slot=$3 events="" event entry name note velocity held keep control
    local slot_ticks=$((slot * 960)) pending=0 cuts=()
    shift 3
    [ "$program" = - ] || events="00c$(printf '%x%02x' "$channel" "$program")"
    for control in ${render_controls:-}; do
        events+="00b$(printf '%x%02x%02x' "$channel" "${control%%:*}" "${control##*:}")"
    done
    for entry in "$@"; do
        IFS=: read -r name note velocity held keep <<<"$entry"
        add_vlq "$pending"
        printf -v event '9%x%02x%02x' "$channel" "$note" "$velocity"
        events+=$event
        add_vlq "$held"
        printf -v event '8%x%02x00' "$channel" "$note"
        events+=$event
        pending=$((slot_ticks - held))
        cuts+=("$name:$keep")
    done
    add_vlq "$pending"
    write_midi "$work/notes.mid" 500000 "$events"
    render "$work/notes.mid" "$work/notes.wav"
    python3 - "$work/notes.wav" "$work" "$slot" "${cuts[@]}" <<'PY'
import sys, wave
source, folder, slot, cuts = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4:]
with wave.open(source, "rb") as whole:
    params = whole.getparams()
    frames = whole.readframes(params.nframes)
frame_bytes = params.nchannels * params.sampwidth
for index, cut in enumerate(cuts):
    name, keep = cut.rsplit(":", 1)
    first = round(index * slot * params.framerate)
    count = round(float(keep) * params.framerate)
    piece = frames[first * frame_bytes:(first + count) * frame_bytes]
    if len(piece) < count * frame_bytes:
        sys.exit(f"render: {name} is cut short: the render holds {len(frames) // frame_bytes} frames")
    with wave.open(f"{folder}/{name}.wav", "wb") as out:
        out.setparams(params)
        out.writeframes(piece)
PY
    rm -f "$work/notes.mid" "$work/notes.wav"
}

# Keeps the first `seconds` of a WAV: the synthesiser renders on while voices fade, which
# would leave a gap where a loop wraps.
cut_wav() {
    python3 - "$1" "$2" <<'PY'
import sys, wave
path, seconds = sys.argv[1], float(sys.argv[2])
with wave.open(path, "rb") as whole:
    params = whole.getparams()
    frames = whole.readframes(round(seconds * params.framerate))
with wave.open(path, "wb") as out:
    out.setparams(params)
    out.writeframes(frames)
PY
}
