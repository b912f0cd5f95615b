/*
 * Turns a drum hit, given as a note number and a voice, into the articulation name under which a
 * kit looks up its recordings. The stick lookup always gives a name, while the brush lookup may
 * give none, and then LoadedKit keeps the stick name. Both tell the crashes apart with one shared
 * helper, so a note stays on the same side with sticks and with brushes.
 */
#include "QuorvalenBacking/Samples/DrumKitMap.h"

namespace qv::DrumKitMap {

namespace {

bool rightCrash(std::uint8_t note)
{
    return note == 55 || note == 57;
}

} // namespace

std::string_view name(std::uint8_t note, DrumVoice voice)
{
    switch (voice) {
    case DrumVoice::kick:
        return "Kdrum_with_contact";
    case DrumVoice::snare:
        return "Snare";
    case DrumVoice::crossStick:
        return "Snare_rim";
    case DrumVoice::hatClosed:
        return note == 26 ? "Hihat_closed_shank" : "Hihat_closed";
    case DrumVoice::hatSemi:
        return "Hihat_semi_open";
    case DrumVoice::hatOpen:
        // Note 26 drops the tip suffix here, whereas on the closed hat it adds the shank one.
        return note == 26 ? "Hihat_open" : "Hihat_open_tip";
    case DrumVoice::hatPedal:
        return "Hihat_foot";
    case DrumVoice::ride:
        return "Ride_tip";
    case DrumVoice::rideBell:
        return "Ride_shank_bell";
    case DrumVoice::crash:
        return rightCrash(note) ? "Crash_right_shank" : "Crash_left_shank";
    case DrumVoice::tomHigh:
        return "Tom1";
    case DrumVoice::tomMid:
        return "Tom2";
    case DrumVoice::tomFloor:
        return "Tom3";
    }
    // Reached only by a voice value outside the cases above, so the function still returns a name.
    return "Snare";
}

std::optional<std::string_view> brushName(std::uint8_t note, DrumVoice voice)
{
    switch (voice) {
    case DrumVoice::kick:
    case DrumVoice::hatPedal:
        // These two voices have no brush name, so the caller's stick articulation stands.
        return std::nullopt;
    case DrumVoice::snare:
        return "Snare_whisker";
    case DrumVoice::crossStick:
        return "Snare_circle_whisker";
    case DrumVoice::hatClosed:
    case DrumVoice::hatSemi:
        return "Hihat_closed_whisker";
    case DrumVoice::hatOpen:
        return "Hihat_open_whisker";
    case DrumVoice::ride:
    case DrumVoice::rideBell:
        return "Ride_whisker";
    case DrumVoice::crash:
        return rightCrash(note) ? "Crash_right_whisker" : "Crash_left_whisker";
    case DrumVoice::tomHigh:
        return "Tom1_whisker";
    case DrumVoice::tomMid:
        return "Tom2_whisker";
    case DrumVoice::tomFloor:
        return "Tom3_whisker";
    }
    return std::nullopt;
}

} // namespace qv::DrumKitMap
