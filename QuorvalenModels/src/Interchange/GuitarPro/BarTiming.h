#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace qv::GuitarProBars {

/// Bars shorter than their content by less than this are taken as full.
inline constexpr double tolerance = 0.000001;

/// Numerator and denominator of a master bar's "Time" text when it holds exactly two
/// integers with a numerator above 0 and a denominator of 1 or more.
std::optional<std::pair<std::int64_t, std::int64_t>> timeSignature(const XMLTree& masterBar);

/// 4 × numerator ÷ denominator quarter notes.
inline double barLength(std::pair<std::int64_t, std::int64_t> signature)
{
    return 4.0 * static_cast<double>(signature.first) / static_cast<double>(signature.second);
}

/// The master bars of the document, in order.
std::vector<const XMLTree*> masterBars(const GPIF& document);
/// True when the master track marks the first bar as a pickup.
bool hasAnacrusis(const GPIF& document);

} // namespace qv::GuitarProBars
