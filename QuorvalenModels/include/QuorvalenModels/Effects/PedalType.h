#pragma once

#include "QuorvalenModels/Effects/PedalCategory.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The 22 kinds of built-in pedal; the raw value is the case name.
enum class PedalType {
    compressor,
    noiseGate,
    overdrive,
    distortion,
    fuzz,
    boost,
    chorus,
    flanger,
    phaser,
    tremolo,
    wah,
    envelopeFilter,
    delay,
    reverb,
    octaver,
    eq,
    swarm,
    plasma,
    fracture,
    warp,
    synth,
    tape
};

inline constexpr std::array<PedalType, 22> allPedalTypes{
    PedalType::compressor, PedalType::noiseGate, PedalType::overdrive, PedalType::distortion,
    PedalType::fuzz,       PedalType::boost,     PedalType::chorus,    PedalType::flanger,
    PedalType::phaser,     PedalType::tremolo,   PedalType::wah,       PedalType::envelopeFilter,
    PedalType::delay,      PedalType::reverb,    PedalType::octaver,   PedalType::eq,
    PedalType::swarm,      PedalType::plasma,    PedalType::fracture,  PedalType::warp,
    PedalType::synth,      PedalType::tape};

std::string_view rawValue(PedalType type) noexcept;
std::string_view displayName(PedalType type) noexcept;
PedalCategory category(PedalType type) noexcept;
/// The name of the pedal's colour in the design system ("blue", "orange", ...).
std::string_view colorName(PedalType type) noexcept;
/// Exactly one of the 22 raw values, otherwise none.
std::optional<PedalType> pedalTypeFromRawValue(std::string_view text) noexcept;

} // namespace qv
