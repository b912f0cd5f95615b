#pragma once

#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/RoundedFrame.h"

namespace qv {

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`),
// each channel and the opacity moving in a straight line: what a colour change
// shows part-way through its animation.
QColor mixColor(const QColor& from, const QColor& to, double t);

// A rectangle of `size` centred on `center`.
QRectF centeredRect(QPointF center, double width, double height);

} // namespace qv
