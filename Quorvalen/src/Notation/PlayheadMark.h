#pragma once

#include <QColor>

class QPainter;

namespace qv {

// The playhead over one line of notation: a line with a small triangle on top, from `top`
// to `bottom` at `x`, in the line's unscaled coordinates. [main thread]
namespace PlayheadMark {

struct Span {
    double x;
    double top;
    double bottom;
};

void draw(QPainter& painter, const Span& span, double scale, const QColor& color);

} // namespace PlayheadMark

} // namespace qv
