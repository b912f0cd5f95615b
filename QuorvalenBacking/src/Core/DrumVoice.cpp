/*
 * Converts drum voices to names and back, and grades hi-hat voices from 0 for closed to 2 for
 * open.
 */
#include "QuorvalenBacking/Core/DrumVoice.h"

#include <cstddef>

namespace qv {
namespace {

// The order must follow the enum's numbering, because rawValue uses it as the index; a swapped
// pair would still compile.
constexpr std::array<std::string_view, allDrumVoices.size()> names{
    "kick", "snare",    "crossStick", "hatClosed", "hatSemi", "hatOpen",  "hatPedal",
    "ride", "rideBell", "crash",      "tomHigh",   "tomMid",  "tomFloor",
};

} // namespace

std::string_view rawValue(DrumVoice voice)
{
    return names[static_cast<std::size_t>(voice)];
}

std::optional<DrumVoice> drumVoiceFromRawValue(std::string_view text)
{
    // The match is exact, including case.
    for (const DrumVoice voice : allDrumVoices) {
        if (rawValue(voice) == text) {
            return voice;
        }
    }
    return std::nullopt;
}

std::optional<int> hatOpenness(DrumVoice voice)
{
    switch (voice) {
    case DrumVoice::hatClosed:
    case DrumVoice::hatPedal:
        return 0;
    case DrumVoice::hatSemi:
        return 1;
    case DrumVoice::hatOpen:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace qv
