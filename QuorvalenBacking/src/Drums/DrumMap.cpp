/*
 * Translates a MIDI drum note into the voice that plays it, or nothing when the note has no place
 * in the kit. Callers must check for the empty result before reading the target.
 */
#include "QuorvalenBacking/Drums/DrumMap.h"

namespace qv::DrumMap {

std::optional<Target> target(std::uint8_t note)
{
    switch (note) {
    case 22:
    case 26:
    case 42:
    case 46:
        // These hi-hat notes name no voice here, because how far the hat is open depends on the
        // pedal at the hit's tick, which fromMIDI looks up.
        return Target{};
    case 35:
    case 36:
        return Target{DrumVoice::kick};
    case 37:
        return Target{DrumVoice::crossStick};
    case 38:
    case 40:
        return Target{DrumVoice::snare};
    case 41:
    case 43:
    case 58:
        return Target{DrumVoice::tomFloor};
    case 44:
        return Target{DrumVoice::hatPedal};
    case 45:
    case 47:
        return Target{DrumVoice::tomMid};
    case 48:
    case 50:
        return Target{DrumVoice::tomHigh};
    case 49:
    case 52:
    case 55:
    case 57:
        return Target{DrumVoice::crash};
    case 51:
    case 59:
        return Target{DrumVoice::ride};
    case 53:
        return Target{DrumVoice::rideBell};
    default:
        return std::nullopt;
    }
}

} // namespace qv::DrumMap
