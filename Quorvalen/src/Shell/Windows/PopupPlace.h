#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

// Where popups open beside the control that opens them, kept inside the screen's free area.
namespace popupplace {

// `place` moved just enough for a popup of `size` to lie inside `area`; a popup larger than
// the area keeps to its top-left corner.
QPoint keptInside(QPoint place, QSize size, const QRect& area);

// `place` (global) kept inside the free area of the anchor's screen; unchanged without one.
QPoint keptOnScreen(const QWidget& anchor, QPoint place, QSize size);

// A popup of `size` under `anchor` (a rectangle of `owner`), `gap` below it, left edges
// together; over the anchor instead when the screen ends below; never past the screen's edges.
QPoint below(const QWidget& owner, const QRect& anchor, QSize size, int gap);

} // namespace popupplace

} // namespace qv
