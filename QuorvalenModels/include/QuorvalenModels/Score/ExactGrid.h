#pragma once

#include "QuorvalenModels/Notation/RhythmGrid.h"

#include <optional>
#include <vector>

namespace qv {

/// The first of the quarter, eighth, sixteenth (4 and 8 per quarter) and triplet (3, 6, 12
/// per quarter) grids on which every onset lies within a millisecond; none when the
/// onsets are empty, the quarter is not positive, or no grid fits. [any thread]
std::optional<RhythmGrid::Fit> exactGridFit(const std::vector<double>& onsets, double quarter);

} // namespace qv
