#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

namespace qv {

/// Whether `edited` is `playing` with nothing but its harmony changed: the same header,
/// meters, form and bars, each with its chords on the same beats, where only chord symbols
/// and the key text may differ (a key change, a transposition, a chord respelled or
/// replaced). A chord that becomes or stops being "N.C." is more than harmony: the band
/// stops or starts playing. Equal charts count as well. [any thread]
bool differsOnlyInHarmony(const ChordChart& playing, const ChordChart& edited);

} // namespace qv
