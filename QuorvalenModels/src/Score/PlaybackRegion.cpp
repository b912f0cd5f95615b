/*
 * Handles a stretch of time to be played or looped: it tests positions against the stretch, widens
 * it to whole measures and counts the passes of a loop.
 */
#include "QuorvalenModels/Score/PlaybackRegion.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double tolerance = 1e-9;

} // namespace

PlaybackRegion PlaybackRegion::between(double a, double b)
{
    return {std::min(a, b), std::max(a, b)};
}

bool PlaybackRegion::contains(double time) const
{
    // Both bounds sit a tolerance early, so a time a rounding error before the end already counts
    // as outside.
    return start - tolerance <= time && time < end - tolerance;
}

double PlaybackRegion::startPosition(double time) const
{
    return contains(time) ? time : start;
}

// With 2-second measures in a 10-second score, 2.5 to 5 becomes 2 to 6, while 2.5 to 3 covers less
// than half a measure and gives nothing.
std::optional<PlaybackRegion> PlaybackRegion::snappedToMeasures(double measureLength,
                                                                double scoreLength) const
{
    if (!(measureLength > 0) || !(scoreLength > 0)) {
        return std::nullopt;
    }
    const double lo = std::min(start, end);
    const double hi = std::max(start, end);
    if (!(hi - lo >= 0.5 * measureLength - tolerance)) {
        return std::nullopt;
    }
    const double snappedStart = std::max(std::floor(lo / measureLength) * measureLength, 0.0);
    const double snappedEnd = std::min(std::ceil(hi / measureLength) * measureLength, scoreLength);
    if (!(snappedEnd - snappedStart >= measureLength - tolerance)) {
        return std::nullopt;
    }
    return PlaybackRegion{snappedStart, snappedEnd};
}

std::optional<LoopSchedule> LoopSchedule::make(double firstSpan, double length)
{
    if (!(firstSpan > 0) || !(length > 0)) {
        return std::nullopt;
    }
    return LoopSchedule(firstSpan, length);
}

double LoopSchedule::boundary(std::int64_t count) const
{
    return count <= 0 ? 0 : firstSpan_ + length_ * static_cast<double>(count - 1);
}

// A boundary still belongs to the pass it ends: with a first span of 3 and a length of 4, time 7
// is in pass 2 and 7.5 in pass 3.
std::int64_t LoopSchedule::passCount(double time) const
{
    if (!(time > firstSpan_)) {
        return 1;
    }
    // Saturates for times far beyond any playback instead of overflowing.
    const double passes = std::ceil((time - firstSpan_) / length_) + 1;
    return static_cast<std::int64_t>(std::min(passes, 9.0e18));
}

} // namespace qv
