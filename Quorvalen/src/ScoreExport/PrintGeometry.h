#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class Score;

/// The geometry every printed line shares: the page plan, the print metrics, the
/// horizontal scale of a line and the x of a measure. Pure functions of the score, the
/// line, the plan and the current `PDFLayout`. [any thread]
namespace PrintGeometry {

/// How a score is broken into printed lines and how wide a second is drawn.
struct Plan {
    int measuresPerSystem = 1;
    /// Points per spaced second before the engraving scale.
    double pixelsPerSecond = 0;
    /// Page points a line spends outside its time axis; 0 when the plan was not measured.
    double chrome = 0;
    bool chromeHasSignature = true;
    /// The measures of every line; absent for lines of `measuresPerSystem` measures.
    std::optional<std::vector<MeasureRange>> groups;
    /// Page points reserved at every inner bar line of a grouped line.
    double barGap = 0;

    friend bool operator==(const Plan&, const Plan&) = default;
};

/// Seconds of one measure of the tempo's signature.
double measureDuration(const Score& score);
/// The leading time-signature block of a line, in page points at the current size.
double signatureBlock(const Score& score);
/// The system's last note end, through its spacing when it has one.
double spacedEnd(const ScoreSystem& system);

StaffMetrics printStaffMetrics(const Score& score, double pixelsPerSecond);
TabMetrics printTabMetrics(const Score& score, double pixelsPerSecond);

/// The line's own scale: stretched to the content width, except a short final line,
/// which keeps the plan's scale or just enough for its tightest events.
double systemPixelsPerSecond(const ScoreSystem& system, const Score& score, const Plan& plan);
/// The x of the start of measure `m`, in page points from the left of the content.
double measureX(std::int64_t m, const Score& score, const ScoreSystem& system, double pixelsPerSecond);

/// Lines of `perLine` measures with the notes held past a line's end cut at it.
std::vector<ScoreSystem> fixedLineSystems(const Score& score, int perLine, double measure);
/// The same cut applied to systems made from measure groups; incoming notes are left.
std::vector<ScoreSystem> clipNotesToSystems(std::vector<ScoreSystem> systems);

} // namespace PrintGeometry

} // namespace qv
