#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace qv {

// Soft shapes: a filled path blurred by a radius (shadows, halos, glows). The
// blurred images are kept in a cache keyed by shape, colour, radius and pixel
// ratio, so repainting never recomputes a blur.
//
// [main thread]
void paintBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double radius,
                  QPointF offset = {});

} // namespace qv
