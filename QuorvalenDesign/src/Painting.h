#pragma once

#include "QuorvalenDesign/RoundedFrame.h"

namespace qv {

// The accent fill and rim of a chosen element, or the idle rim: the choice frame
// that buttons, chips, toggles and choosable items share.
void paintChoiceFrame(QPainter& painter, const QRectF& rect, bool chosen, const QWidget* widget);

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`),
// each channel and the opacity moving in a straight line: what a colour change
// shows part-way through its animation.
QColor mixColor(const QColor& from, const QColor& to, double t);

// A rectangle of `size` centred on `center`.
QRectF centeredRect(QPointF center, double width, double height);

} // namespace qv
