#pragma once

#include <optional>
#include <span>

namespace qv::TempoEstimate {

/// The range, in beats per minute, into which every estimate is folded by halving or
/// doubling.
inline constexpr double lowestTempo = 60;
inline constexpr double highestTempo = 140;

/// The tempo of onset times (seconds, any order) in beats per minute, to two decimals:
/// each onset gets the beat nearest to it counted in the median interval, and a straight
/// line fitted through (beat, time) gives the period. None with fewer than 4 onsets, with no
/// positive interval, or when the fit gives no positive finite period. [any thread]
std::optional<double> estimate(std::span<const double> onsets);

} // namespace qv::TempoEstimate
