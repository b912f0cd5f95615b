#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>

#include <QuorvalenModels/Score/Score.h>

#include <cstdint>
#include <optional>

namespace qv {

// A backing chart of a score's chord symbols: one bar per measure up to the last chord, in
// the score's metre, its beats scaled onto the metre's pulses, at the tempo in pulses per
// minute. A chart is never longer than the backing plays; chords in measures beyond that
// are left out and counted.
struct ScoreChart {
    ChordChart chart;
    // Chords of measures past the last bar.
    std::int64_t droppedChords = 0;

    static constexpr std::int64_t maximumBars = 4000;
};

// None when the score has no chords, a unit with no backing metre, or a chart that does
// not validate. [any thread]
std::optional<ScoreChart> chartFromScore(const ScoreContent& score);

// What the user is told about a chart that had to be cut short; empty when nothing was.
// [main thread]
std::string scoreChartNotice(const ScoreChart& made);

} // namespace qv
