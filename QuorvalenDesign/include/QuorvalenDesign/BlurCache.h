#pragma once

#include <QColor>
#include <QImage>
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

// A blurred shape as painted at a device pixel ratio: the image, and where its
// top-left corner goes in the painter's coordinates. Made once per shape, colour,
// radius and ratio, then taken from the cache; the reference holds until the
// next call.
struct BlurredShape {
    QImage image;
    QPointF origin;
};
const BlurredShape& blurredShape(const QPainterPath& path, const QColor& color, double radius,
                                 double pixelRatio);

} // namespace qv
