#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

namespace qv {

/// Every bar spread over two bars at twice the pulse count; the section opener's settings and
/// crash mark stay on the first new bar, a fill moves to the second and a stop stays on the
/// first.
ValidatedChart stretchedChart(const ChordChart& chart);

/// Every two bars joined into one at half the pulse count; settings, hit and crash mark come
/// from the first bar, or from the second when the first has none.
ValidatedChart compressedChart(const ChordChart& chart);

} // namespace qv
