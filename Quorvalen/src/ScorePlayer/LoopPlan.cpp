/*
 * Converts time elapsed since playback began into loop passes and score positions, with the first
 * pass handled apart from the equal ones after it.
 */
#include "ScorePlayer/LoopPlan.h"

#include "QuorvalenModels/Score/PlaybackRegion.h"

#include <cmath>

namespace qv {

double LoopTiming::passOffset(std::int64_t pass) const
{
    return pass <= 0 ? 0.0 : firstSpan + static_cast<double>(pass - 1) * span();
}

std::int64_t LoopTiming::passesThrough(double elapsed) const
{
    const auto schedule = LoopSchedule::make(firstSpan, span());
    return schedule ? schedule->passCount(elapsed) : 1;
}

double LoopTiming::position(double elapsed) const
{
    if (!repeats() || elapsed < firstSpan)
        return startOffset + elapsed;
    // With start 2, end 6 and firstSpan 3, elapsed 8 gives 2 + fmod(5, 4) = 3.
    return start + std::fmod(elapsed - firstSpan, span());
}

} // namespace qv
