#pragma once

#include "QuorvalenBacking/Bass/CustomBassLine.h"
#include "QuorvalenBacking/Chart/ChordChart.h"

#include <QuorvalenModels/Score/KeySignature.h>
#include <QuorvalenModels/Score/Score.h>

#include <string>
#include <variant>

namespace qv {

/// Why a line score cannot be played against a chart: its opening metre or tempo does not
/// fit the chart's meter, or it has no note that sounds.
enum class BassLineRefusal { meter, empty };

/// A custom bass line is written as a score; these turn it into the notes the arranger plays
/// and build the empty score of a new line. [any thread]
namespace BassLineScore {

/// The score's sounding notes placed on the chart's bars and pulses, in score order. Only
/// the opening signature is compared with the chart's meter (beats and unit, not grouping).
std::variant<CustomBassLine, BassLineRefusal> customBassLine(const Score& score, const ChordChart& chart);

/// What a new line score is made from: the song's chart, tempo in pulses per minute, key and
/// the tuning shown on the backing screen.
struct LineOrigin {
    const ChordChart& chart;
    double tempo = 120;
    KeySignature key{};
    std::string tuningID = "standard";
};

/// An empty written score in the chart's metre (4/4 for a meter the score cannot write), at
/// the chart's tempo counted in quarter notes, with the chart's chords on its grid.
Score makeLineScore(const Uuid& id, const std::string& title, const LineOrigin& origin, Timestamp now);

} // namespace BassLineScore

} // namespace qv
