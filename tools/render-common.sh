# What the render scripts share, sourced by them. qv_render_start <what> stops the script
# at once when "$out" already holds what this version of the script made, or, with a
# warning, when fluidsynth or the SoundFont is missing; otherwise it makes a work folder
# that goes when the script ends. Sets soundfont, script_hash, stamp and work.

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
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$out"
}

# Little-endian bytes of a 32-bit number, as printf escapes.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}

# Cuts a 16-bit stereo WAV with the plain 44-byte header to `seconds` at 48 kHz: the
# synthesiser renders on while voices fade, which would leave a gap where a loop wraps
# and make every hit as long as its longest tail.
cut_wav() {
    local file=$1 seconds=$2 bytes
    [ "$(dd if="$file" bs=1 skip=36 count=4 2>/dev/null)" = data ] || return 0
    bytes=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 48000 * 4 }')
    head -c $((44 + bytes)) "$file" >"$file.cut"
    printf "$(le32 $((36 + bytes)))" | dd of="$file.cut" bs=1 seek=4 conv=notrunc 2>/dev/null
    printf "$(le32 "$bytes")" | dd of="$file.cut" bs=1 seek=40 conv=notrunc 2>/dev/null
    mv -f "$file.cut" "$file"
}

# Renders a MIDI file with the SoundFont into a 16-bit WAV at 48 kHz.
render() {
    local midi_file=$1 wav_file=$2
    fluidsynth -ni -q -R 0 -C 0 -g 0.9 -r 48000 -T wav -O s16 -F "$wav_file" "$soundfont" "$midi_file" \
        >/dev/null 2>&1
}
