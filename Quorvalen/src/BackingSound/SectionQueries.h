#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

#include <cstdint>
#include <optional>

namespace qv {

// What the sections of a chart say about one instrument, for the marks of the sound panel's
// switches. Only bars that open a section with settings of its own are looked at.
namespace SectionQueries {

// Some section gives the instrument a soft or full part; for percussion also a section that
// chooses a percussion play or lists percussion instruments.
bool playsInSomeSection(const ChordChart& chart, SectionInstrument instrument);
// Some section silences the instrument (drums: also a section whose feel is off).
bool tacetSomewhere(const ChordChart& chart, SectionInstrument instrument);
// Brass plays in the section around the chart bar being played: the nearest bar at or before
// it that names a section (bar 0 when none does) carries settings giving brass a soft or full
// part. False without a bar or for one outside the chart.
bool brassPlaysAt(const ChordChart& chart, std::optional<std::int64_t> chartBar);

} // namespace SectionQueries

} // namespace qv
