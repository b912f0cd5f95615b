/*
 * Remembers one grouping of measures into screen lines and works out what each measure asks for in
 * width. The grouping is recomputed only when the score, version, whole-number width or drums flag
 * in its key differs from the last call. The measure extents are worked out afresh each time,
 * pairing a width with the time by which notes ring past the bar.
 */
#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <cmath>

namespace qv {

ScreenLinesMemo::Key ScreenLinesMemo::Key::of(const Uuid& score, double version, double width, bool drums)
{
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. NaN passes through the clamp and ends as 0, while 812.2 and 812.9 both give 812
    // and so share one entry.
    const double truncated = std::trunc(std::clamp(width, -2.0e9, 2.0e9));
    return {score, version, std::isfinite(truncated) ? static_cast<int>(truncated) : 0, drums};
}

// The returned reference points at the memo's own groups, so a later call with another key changes
// what it shows.
const ScreenLinesMemo::Groups& ScreenLinesMemo::lineGroups(const Key& key,
                                                           const std::function<Groups()>& compute)
{
    if (key_ && *key_ == key) {
        return groups_;
    }
    key_ = key;
    groups_ = compute();
    return groups_;
}

std::vector<std::pair<double, double>>
ScreenLinesMemo::measureExtents(const Score& score, const ScoreSystem::Spellings* spellings)
{
    const double end = score.endTime();
    // The negated test also turns away a NaN end time.
    if (score.notes.empty() || !(end > 0)) {
        return {};
    }
    const MeasureMap map = score.measureMap();
    const std::int64_t last = std::clamp<std::int64_t>(map.measuresCovering(end), 1, maximumMeasureNumber);
    std::vector<double> widths;
    if (auto spaced = ScoreSystem::measureWidths(score, spellings)) {
        widths = std::move(*spaced);
    } else {
        for (std::int64_t m = 1; m <= last; ++m) {
            widths.push_back(map.secondsOfMeasure(m));
        }
    }
    std::vector<double> overhangs(widths.size(), 0);
    for (const TranscribedNote& note : score.notes) {
        const std::int64_t m = map.measureAtTime(note.onset());
        if (m >= 1 && m <= static_cast<std::int64_t>(widths.size())) {
            double& overhang = overhangs[static_cast<std::size_t>(m - 1)];
            // Starting from 0, a note that ends inside its measure leaves no overhang. With
            // 2-second measures, a note from 1.5 to 2.75 gives the first measure 0.75.
            overhang = std::max(overhang, note.endTime() - map.timeOfMeasure(m + 1));
        }
    }
    std::vector<std::pair<double, double>> extents;
    extents.reserve(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        extents.emplace_back(widths[i], overhangs[i]);
    }
    return extents;
}

} // namespace qv
