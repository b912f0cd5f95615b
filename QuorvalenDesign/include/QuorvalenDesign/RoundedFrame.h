#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace qv {

// Circular corners are quarter circles; continuous ones flow out of the sides
// (`continuousRoundedRect`) and read as the same radius.
enum class CornerStyle { circular, continuous };

// A rounded well, plate or frame: `fill` over the whole of `rect` with corners of
// `radius`, then a rim `strokeWidth` wide that follows the outline and stays inside
// `rect` (its middle runs `strokeWidth` / 2 inside, on corners of `radius` -
// `strokeWidth` / 2). A transparent colour or a zero width skips its step. Always
// antialiased; the painter's pen, brush and hints are left as they were.
//
// A rim one point wide on a rectangle of whole points falls on the pixel grid: the
// frame of a widget is `paintRoundedFrame(painter, QRectF(rect()), ...)`. [main thread]
void paintRoundedFrame(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                       const QColor& stroke, double strokeWidth, CornerStyle corners = CornerStyle::circular);

} // namespace qv
