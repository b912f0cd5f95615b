/*
 * Places a score's chord symbols in time. The constructor turns each entry's measure and beat into
 * seconds, and placements picks those within a line's span, relative to its start.
 */
#include "QuorvalenModels/Engraving/ChordTimeline.h"

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>

namespace qv {

ChordTimeline::ChordTimeline(const Score& score)
{
    const MeasureMap map = score.measureMap();
    const double q = score.tempo.secondsPerQuarter();
    for (const ChordEntry& entry : score.grid.entries()) {
        // Beats count from 1 in the signature's unit: at 0.5 seconds per quarter, beat 4 in
        // eighths lies 3 * 0.5 * 0.5 = 0.75 seconds after the bar.
        const double unit = lengthInQuarters(map.signatureAt(entry.measure()).unit());
        times_.push_back(map.timeOfMeasure(entry.measure())
                         + static_cast<double>(entry.beat() - 1) * unit * q);
        symbols_.push_back(entry.symbol());
    }
    index_ = OnsetIndex(times_);
}

std::vector<StaffRenderer::ChordPlacement> ChordTimeline::placements(double start, double duration) const
{
    // The span is searched a little wider, then each chord is tested as the line measures
    // it, from its own start.
    constexpr double margin = 1e-6;
    std::vector<StaffRenderer::ChordPlacement> placements;
    for (const std::size_t i : index_.between(start - margin, start + duration + margin)) {
        const double time = times_[i] - start;
        // A chord at the very end is left to the next span, so that adjoining lines do not both
        // show it.
        if (time >= -1e-9 && time < duration - 1e-9) {
            placements.push_back({std::max(0.0, time), symbols_[i]});
        }
    }
    return placements;
}

} // namespace qv
