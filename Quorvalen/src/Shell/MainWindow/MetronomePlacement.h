#pragma once

#include <QPointF>
#include <QRect>

namespace qv {

// Where the floating metronome panel sits over the main area: in the bottom-trailing
// corner of the area inset by 20 points at the top and sides and by `bottomInset`
// at the bottom, moved by the stored offsets; each offset is clamped between minus
// the room the inset area leaves around the panel (0 when the panel is larger) and
// 0, so that the panel never leaves the area.
QRect metronomePanelFrame(const QRect& area, QSize panel, QPointF storedOffset, int bottomInset = 20);

} // namespace qv
