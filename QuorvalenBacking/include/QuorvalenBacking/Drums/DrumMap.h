#pragma once

#include "QuorvalenBacking/Core/DrumVoice.h"

#include <cstdint>
#include <optional>

namespace qv::DrumMap {

/// What a note of a recorded take plays: a kit voice, or a hi-hat whose openness the
/// foot pedal decides (`hiHatByPedal`, when `voice` is none).
struct Target {
    std::optional<DrumVoice> voice;

    bool hiHatByPedal() const { return !voice.has_value(); }
    bool operator==(const Target&) const = default;
};

/// The target of a General MIDI drum note; none for a note the kit does not play. The open
/// and closed hi-hat notes both follow the pedal. [any thread]
std::optional<Target> target(std::uint8_t note);

} // namespace qv::DrumMap
