#pragma once

#include "Metronome/MetronomeSubdivision.h"

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

struct MetronomePreset {
    double tempo = 120;
    TimeSignature signature;
    MetronomeSubdivision subdivision = MetronomeSubdivision::quarter;
};

// The style presets in the order the panel shows them.
inline constexpr std::array<std::string_view, 8> metronomePresetNames{"Rock",  "Pop",   "Funk", "Jazz",
                                                                      "Metal", "Valse", "6/8",  "Ballade"};

// The preset of that exact name; none for any other name.
std::optional<MetronomePreset> metronomePreset(std::string_view name);

} // namespace qv
