#pragma once

#include "Pedals/PedalSpec.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace qv {

// Draws a pedal's live display into `rect`: the picture chosen by the design's display kind,
// computed from the knob values alone (no clock). `compact` draws thinner lines, no sweep band and
// no voice labels. [main thread]
void paintPedalDisplay(QPainter& painter, const QRectF& rect, const PedalSpec& spec,
                       const std::vector<float>& values, QColor color, bool compact);

} // namespace qv
