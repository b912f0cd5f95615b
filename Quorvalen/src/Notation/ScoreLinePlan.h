#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"

#include <vector>

namespace qv {

class Score;

/// Which measures share a screen line: consecutive measures packed greedily into lines
/// of a given width, each measure taking its spaced width at the line's pixels per
/// second plus the room of its bar line and of any signature change. [any thread]
namespace ScoreLinePlan {

struct Settings {
    double width = 800;           ///< line width in view points
    double scale = 0.72;          ///< points per unscaled unit
    double pixelsPerSecond = 130; ///< unscaled points per spaced second
    double headRoom = 150;        ///< unscaled room of clef, signatures, lead-in and trailing room
};

/// Measure groups for the lines; empty for a score without notes.
std::vector<MeasureRange> groups(const Score& score, const Settings& settings);
/// The systems of a score laid out on lines of the given settings: the planned groups,
/// else lines of four measures.
std::vector<ScoreSystem> systems(const Score& score, const Settings& settings);

} // namespace ScoreLinePlan

} // namespace qv
