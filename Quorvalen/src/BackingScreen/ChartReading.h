#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Session/SessionPosition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Questions about the chords of a chart in played order. [any thread]
namespace ChartReading {

// A chart bar and beat brought into the chart, with the first played bar that plays it.
SessionPosition barPosition(const ChordChart& chart, const std::vector<std::int64_t>& order, std::int64_t bar,
                            std::int64_t beat);
// The first chord after the beat that differs from the one sounding, in this bar and then
// in the following played bars (wrapping once round the song, back to this bar's start).
std::optional<std::string> nextChord(const ChordChart& chart, const std::vector<std::int64_t>& order,
                                     std::int64_t played, std::int64_t bar, std::int64_t beat);

} // namespace ChartReading

} // namespace qv
