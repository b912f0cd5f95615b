#pragma once

#include <QPainterPath>
#include <QRectF>

namespace qv {

// A rounded rectangle whose corners flow out of the straight sides: each corner is
// one cubic that leaves its side 1.528 radii from the corner, gently, and passes the
// diagonal where a circular corner of `radius` would, so it reads as that radius
// without the kink where arc meets line. The corners never reach past the middle of
// a side.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

} // namespace qv
