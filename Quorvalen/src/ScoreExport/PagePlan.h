#pragma once

#include "ScoreExport/PrintGeometry.h"

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <optional>
#include <vector>

namespace qv {

class Score;

/// Breaks a score into printed lines under the current `PDFLayout`: a first guess of
/// measures per line from note density, refined by measuring the widest line, then
/// measures regrouped greedily so that no line crowds its tightest events below the
/// least spacing. Each stage falls back to the one before. [main thread]
namespace PagePlan {

PrintGeometry::Plan make(const Score& score, TranscriptionDisplay display);

PrintGeometry::Plan automatic(const Score& score, double measure);
std::optional<PrintGeometry::Plan> measured(const PrintGeometry::Plan& plan, const Score& score,
                                            TranscriptionDisplay display);
std::optional<std::vector<MeasureRange>> lineGroups(const Score& score, bool hasSignature, double base,
                                                    double gutter);

/// The systems of a plan, notes cut at the line ends.
std::vector<ScoreSystem> systems(const Score& score, const PrintGeometry::Plan& plan);

} // namespace PagePlan

} // namespace qv
