# The common start of the render scripts, sourced by them. qv_render_start <what> stops the
# script at once when "$out" already holds what this version of the script made, or, with a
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
