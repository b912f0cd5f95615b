#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace qv {

// Soft shapes: a filled path blurred by a radius (shadows, halos, glows). The
// blurred images are kept in a cache keyed by shape, colour, radius and pixel
// ratio, so repainting never recomputes a blur.
//
// [main thread]
void paintBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double radius,
                  QPointF offset = {});

// The same for a shape that has no path (a glyph, a symbol): `draw` paints it, in points,
// inside a box of `size` whose top-left corner stands at `origin` in the painter's
// coordinates; its coverage is what blurs. `key` names the drawing in the cache: one key is
// always one drawing at one size.
void paintBlurredDrawing(QPainter& painter, const QString& key, QSizeF size,
                         const std::function<void(QPainter&)>& draw, QPointF origin, const QColor& color,
                         double radius);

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
