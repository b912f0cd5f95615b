#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Chart/SymbolTransposition.h"

#include <optional>

namespace qv {

/// The chart with its key and every chord symbol moved by `semitones`, spelled as asked or,
/// without a spelling, from the new key (flats for F, B♭, E♭, A♭, D♭, G♭ major and D, G, C,
/// F, B♭, E♭ minor, and when the key cannot be read). [any thread]
ChordChart transposedChart(const ChordChart& chart, int semitones, std::optional<NoteSpelling> spelling);

/// Every bar spread over two bars at twice the pulse count; the section opener's settings and
/// crash mark stay on the first new bar, a fill moves to the second and a stop stays on the
/// first.
ValidatedChart stretchedChart(const ChordChart& chart);

/// Every two bars joined into one at half the pulse count; settings, hit and crash mark come
/// from the first bar, or from the second when the first has none.
ValidatedChart compressedChart(const ChordChart& chart);

} // namespace qv
