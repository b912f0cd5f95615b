#pragma once

#include <QPainterPath>
#include <QRectF>

namespace qv {

// Small shapes of the skin drawings, each the closed outline built in a rectangle.
// [any thread]

// A right-pointing blade: (minX + height, minY), (maxX, midY), (minX, maxY).
QPainterPath bladePath(const QRectF& rect);
// A regular hexagon of radius half the shorter side, corners left and right.
QPainterPath hexagonPath(const QRectF& rect);

} // namespace qv
