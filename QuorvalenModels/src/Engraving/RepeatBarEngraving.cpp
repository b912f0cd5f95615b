/*
 * Asks for a headroom of 14 as soon as one measure's marks hold a repeat start, and for none
 * otherwise.
 */
#include "QuorvalenModels/Engraving/RepeatBarEngraving.h"

#include "QuorvalenModels/Score/ScoreMarks.h"

#include <algorithm>

namespace qv {

double RepeatBarEngraving::headroom(const ScoreMarks& marks)
{
    const auto& byMeasure = marks.byMeasure();
    const bool repeats = std::any_of(byMeasure.begin(), byMeasure.end(),
                                     [](const auto& entry) { return entry.second.repeatStart; });
    return repeats ? 14 : 0;
}

} // namespace qv
