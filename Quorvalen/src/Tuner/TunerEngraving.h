#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace qv {

// The pedal's engraving: a bass headstock with its four tuning keys and a few sound
// waves, in the bottom-trailing corner of `body`, 0.6 of its height, reaching 18 points
// below its bottom edge and 22 points in from its trailing edge. Its strokes show the
// amber wash `ink`. [main thread]
void drawTunerEngraving(QPainter& painter, const QRectF& body, const QColor& ink);

} // namespace qv
