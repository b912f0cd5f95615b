/*
 * Breaks a score into screen lines by adding up measure widths until the next one would pass the
 * line's end, then turns the groups into systems. Both steps take the same settings; a score that
 * yields no groups gets lines of four measures instead.
 */
#include "Notation/ScoreLinePlan.h"

#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// Per-measure widths along the spacing axis: spaced for written scores, else seconds.
std::vector<double> measureSizes(const Score& score)
{
    if (auto widths = ScoreSystem::measureWidths(score)) {
        return *widths;
    }
    const double end = score.endTime();
    if (!(end > 0)) {
        return {};
    }
    const MeasureMap map = score.measureMap();
    // Stepping back a microsecond keeps a score that ends on a bar line from gaining an empty
    // measure: with 2 s measures and an end at 8 s, 7.999999 lies in measure 4, while 8 opens
    // measure 5.
    const std::int64_t last =
        std::clamp<std::int64_t>(map.measureAtTime(end - 1e-6), 1, ScoreSystem::maximumLines);
    std::vector<double> sizes;
    for (std::int64_t m = 1; m <= last; ++m) {
        sizes.push_back(map.timeOfMeasure(m + 1) - map.timeOfMeasure(m));
    }
    return sizes;
}

} // namespace

std::vector<MeasureRange> ScoreLinePlan::groups(const Score& score, const Settings& settings)
{
    const std::vector<double> sizes = measureSizes(score);
    // With the default settings, 800 / 0.72 - 150 leaves about 961 unscaled points. Measures of 2
    // s take 260 each without a gutter, so three fit (780) and a fourth (1040) opens the next
    // line.
    const double available = settings.width / settings.scale - settings.headRoom;
    const double gutter = ScoreSystem::signatureGutter(score, 1).second;
    std::vector<MeasureRange> result;
    double used = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const double width = sizes[i] * settings.pixelsPerSecond + gutter;
        const auto measure = static_cast<std::int64_t>(i) + 1;
        // A measure wider than the whole line still gets a line of its own rather than being
        // dropped.
        if (result.empty() || (used + width > available && used > 0)) {
            result.push_back({measure, measure});
            used = width;
        } else {
            result.back().upper = measure;
            used += width;
        }
    }
    return result;
}

std::vector<ScoreSystem> ScoreLinePlan::systems(const Score& score, const Settings& settings)
{
    const auto planned = groups(score, settings);
    if (!planned.empty()) {
        return ScoreSystem::makeSystems(score, planned);
    }
    return ScoreSystem::makeFixedLines(score, 4, score.tempo.secondsPerMeasure());
}

} // namespace qv
