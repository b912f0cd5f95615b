#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace qv {

// Lays a plate with continuous corners of `radius` under `widget`, filled with `fill()` read
// at every paint. For widgets that otherwise draw themselves from a style sheet, whose
// backgrounds only take circular corners: their style sheet keeps a transparent background
// and the plate is painted on the widget just before it paints itself. [main thread]
void layPlateBehind(QWidget& widget, double radius, std::function<QColor()> fill);

} // namespace qv
