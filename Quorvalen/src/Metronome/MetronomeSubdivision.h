/*
 * Defines the subdivisions, whose order also serves as array index and option id.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

// Clicks per signature unit.
enum class MetronomeSubdivision { quarter, eighth, sixteenth, triplet };

// The size is deduced from the list, so a new enumerator has to be added here by hand.
inline constexpr std::array allMetronomeSubdivisions{
    MetronomeSubdivision::quarter, MetronomeSubdivision::eighth, MetronomeSubdivision::sixteenth,
    MetronomeSubdivision::triplet};

// "1/4", "1/8", "1/16", "Triplet".
std::string_view rawValue(MetronomeSubdivision subdivision);
// 1, 2, 4 and 3.
int slotsPerBeat(MetronomeSubdivision subdivision);

} // namespace qv
