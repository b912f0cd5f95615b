#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace qv {

// Where popovers open beside the control that opens them: inside the screen's free area, and
// never over a confirming button of the window they belong to (the window's main action, or
// its default button), which the user must still be able to reach while one is open.
namespace popupplace {

// `place` moved just enough for a popup of `size` to lie inside `area`; a popup larger than
// the area keeps to its top-left corner.
QPoint keptInside(QPoint place, QSize size, const QRect& area);

// The first of `places` that, kept inside `area`, covers none of `avoid`. When every one does,
// the first slid the shortest way off them (above, below, left or right of one) while it stays
// inside; the first kept inside when nothing avoids them all.
QPoint clearOf(const std::vector<QPoint>& places, QSize size, const QRect& area,
               const std::vector<QRect>& avoid);

// The global rectangles of the shown confirming buttons of `widget`'s window, enabled or not.
std::vector<QRect> confirmingButtons(const QWidget& widget);

// `place` (global) kept inside the free area of the anchor's screen and off its window's
// confirming buttons; unchanged without a screen.
QPoint keptOnScreen(const QWidget& anchor, QPoint place, QSize size);

// A popup of `size` under `anchor` (a rectangle of `owner`), `gap` below it, left edges
// together; over the anchor instead when the screen ends below or a confirming button is in
// the way; never past the screen's edges.
QPoint below(const QWidget& owner, const QRect& anchor, QSize size, int gap);

// The same over `anchor`, `gap` above it; under it instead when the screen ends above.
QPoint above(const QWidget& owner, const QRect& anchor, QSize size, int gap);

} // namespace popupplace

} // namespace qv
