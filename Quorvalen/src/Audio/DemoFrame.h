#pragma once

#include "QuorvalenDesign/RoundedFrame.h"

namespace qv {

// The rounded rectangle the demo strip draws its parts in (the strip, a playing button,
// the power hint): filled, then outlined with a one-point line on the pixel grid whose
// middle turns the corners at radius 6, corners that flow out of the sides. A transparent
// colour skips its step. [main thread]
inline void paintDemoFrame(QPainter& painter, const QRectF& bounds, const QColor& fill, const QColor& outline)
{
    paintRoundedFrame(painter, bounds, 6.5, fill, outline, 1, CornerStyle::continuous);
}

} // namespace qv
