/*
 * Converts between seconds, measures counted from 1 and pixels, and builds regions and ticks from
 * these conversions. A measure map, when there is one, answers for measures and times; otherwise
 * they follow from one constant measure length. Nothing changes after construction.
 */
#include "ScorePlayer/TimelineScale.h"

#include <algorithm>
#include <cmath>

namespace qv {

// The members are initialized in their declared order, which this relies on: the measure length
// reads the stored tempo and the total reads the measure length.
TimelineScale::TimelineScale(double duration, Tempo tempo, std::optional<MeasureMap> measureMap)
    : tempo_(std::move(tempo)), measureMap_(std::move(measureMap)),
      measureLength_(tempo_.secondsPerMeasure()), total_(std::max(duration, measureLength_))
{
}

std::int64_t TimelineScale::measureAt(double time) const
{
    if (measureMap_)
        return measureMap_->measureAtTime(time);
    if (!(measureLength_ > 0))
        return 1;
    // The small addend keeps a time that rounding left just short of a bar line in the measure it
    // opens. With measures of 2 s, 4 s is in measure 3.
    return static_cast<std::int64_t>(std::floor(time / measureLength_ + 1e-9)) + 1;
}

double TimelineScale::timeOfMeasure(std::int64_t measure) const
{
    if (measureMap_)
        return measureMap_->timeOfMeasure(measure);
    return measure < 2 ? 0.0 : measureLength_ * static_cast<double>(measure - 1);
}

double TimelineScale::xOfTime(double time, double width) const
{
    return time / total_ * std::max(width, 1.0);
}

double TimelineScale::timeAtX(double x, double width) const
{
    return std::clamp(x / std::max(width, 1.0) * total_, 0.0, total_);
}

std::optional<PlaybackRegion> TimelineScale::regionForDrag(double x1, double x2, double width) const
{
    return PlaybackRegion::between(timeAtX(x1, width), timeAtX(x2, width))
        .snappedToMeasures(snappingUnit(), total_);
}

std::optional<PlaybackRegion> TimelineScale::regionOnMeasureAt(double playhead) const
{
    const auto m = measureAt(playhead);
    return PlaybackRegion{timeOfMeasure(m), std::min(total_, timeOfMeasure(m + 1))}.snappedToMeasures(
        snappingUnit(), total_);
}

std::optional<PlaybackRegion> TimelineScale::regionExtended(const PlaybackRegion& region) const
{
    const auto last = lastMeasureOf(region);
    // Two past the last measure is where the added one ends: 4 to 6 s in measures of 2 s ends in
    // measure 3, and measure 5 starts at 8 s.
    return PlaybackRegion{region.start, std::min(total_, timeOfMeasure(last + 2))}.snappedToMeasures(
        snappingUnit(), total_);
}

std::int64_t TimelineScale::lastMeasureOf(const PlaybackRegion& region) const
{
    // An end on a bar line is pulled back into the measure before it, but never before the
    // region's start.
    return measureAt(std::max(region.start, region.end - 1e-6));
}

double TimelineScale::playheadStepUp(double playhead) const
{
    const double next = timeOfMeasure(measureAt(playhead) + 1);
    // The end of the score is no stop, so in the last measure the playhead comes back unchanged.
    return next < total_ ? next : playhead;
}

double TimelineScale::playheadStepDown(double playhead) const
{
    const auto m = measureAt(playhead);
    const double start = timeOfMeasure(m);
    // Within a measure the first step goes to its start, and the next to the measure before: 5 s,
    // 4 s, 2 s.
    if (playhead > start + 1e-6)
        return start;
    return timeOfMeasure(std::max<std::int64_t>(m - 1, 1));
}

std::vector<TimelineScale::Tick> TimelineScale::ticks(double width) const
{
    if (!(measureLength_ > 0))
        return {};
    // The margin keeps a rounding excess in the total from adding a measure.
    const std::int64_t n = hasChanges()
                               ? measureMap_->measuresCovering(total_)
                               : static_cast<std::int64_t>(std::ceil((total_ - 1e-6) / measureLength_));
    if (n < 1 || n > maximumTickedMeasures)
        return {};
    const double w = std::max(width, 1.0);
    const double spacing = w / static_cast<double>(n);
    // Major ticks stand about 26 pixels apart or more: 40 measures in 400 pixels are 10 apart, so
    // each third is major, but unlabelled as 10 is not above 22.
    const auto stride =
        std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(26.0 / std::max(1.0, spacing))), 1);
    std::vector<Tick> ticks;
    ticks.reserve(static_cast<std::size_t>(n + 1));
    // One line more than there are measures: the last closes the score and is never major.
    for (std::int64_t i = 0; i <= n; ++i) {
        Tick tick;
        tick.x = hasChanges() ? timeOfMeasure(i + 1) / total_ * w : static_cast<double>(i) * spacing;
        tick.major = i % stride == 0 && i < n;
        if (tick.major && spacing > 22)
            tick.label = i + 1;
        ticks.push_back(tick);
    }
    return ticks;
}

} // namespace qv
