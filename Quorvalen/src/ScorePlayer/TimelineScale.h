#pragma once

#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Score/PlaybackRegion.h"
#include "QuorvalenModels/Score/Tempo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// The arithmetic of the score timeline: measures against seconds, positions against
// times, the ticks of the ruler and the regions that drags and accessibility actions
// make. [any thread]
class TimelineScale {
public:
    // Scores of more measures than this show no ticks.
    static constexpr std::int64_t maximumTickedMeasures = 1999;

    TimelineScale(double duration, Tempo tempo, std::optional<MeasureMap> measureMap = std::nullopt);

    double measureLength() const { return measureLength_; }
    // The score's length, at least one measure.
    double total() const { return total_; }
    // One quarter note at the tempo: regions snap to it.
    double snappingUnit() const { return 60.0 / tempo_.bpm(); }

    std::int64_t measureAt(double time) const;
    double timeOfMeasure(std::int64_t measure) const;

    double xOfTime(double time, double width) const;
    // The time under x, clamped to 0…total.
    double timeAtX(double x, double width) const;

    // The region a drag from x₁ to x₂ commits: snapped outward to quarter notes within the
    // score; none when it spans less than half a quarter.
    std::optional<PlaybackRegion> regionForDrag(double x1, double x2, double width) const;
    std::optional<PlaybackRegion> regionOnMeasureAt(double playhead) const;
    std::optional<PlaybackRegion> regionExtended(const PlaybackRegion& region) const;
    // The last measure inside a region, not the one its end bar line opens.
    std::int64_t lastMeasureOf(const PlaybackRegion& region) const;

    double playheadStepUp(double playhead) const;
    double playheadStepDown(double playhead) const;

    struct Tick {
        double x = 0;
        bool major = false;
        std::optional<std::int64_t> label; // measure number shown on a major tick
    };
    // The ruler's lines for a width: none when the measure length is not positive or the
    // score has more measures than can be ticked.
    std::vector<Tick> ticks(double width) const;

private:
    bool hasChanges() const { return measureMap_ && !measureMap_->isUniform(); }

    Tempo tempo_;
    std::optional<MeasureMap> measureMap_;
    double measureLength_;
    double total_;
};

} // namespace qv
