#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>

namespace qv {

// The panel's offset from the bottom-trailing corner of its area kept inside the area:
// each axis at most 0 (never right of or below the corner) and at least the panel's
// extent minus the area's (the leading or top edge may reach the area's edge, not pass
// it); a panel larger than the area stays at 0 on that axis.
QPointF clampedMetronomeOffset(QPointF offset, QSizeF area, QSizeF panel);

// Where the floating metronome panel sits over the main area: in the bottom-trailing
// corner of the area inset by 20 points at the top and sides and by `bottomInset`
// at the bottom, moved by the clamped offsets (rounded to whole points).
QRect metronomePanelFrame(const QRect& area, QSize panel, QPointF storedOffset, int bottomInset = 20);

// The area inset by 20 points at the top and sides and by `bottomInset` at the bottom.
QRect metronomePanelArea(const QRect& area, int bottomInset = 20);

} // namespace qv
