#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QRectF>

class QPainter;

namespace qv {

// The skinned parts of a rotary knob, drawn in an amplifier skin's styles.
// Angles are degrees clockwise from 12 o'clock. [main thread]

// Whether mark `index` (0...10) of a scale is lit at `value`: value + 0.0001 is at
// least index / 10, in double precision. NaN lights nothing.
bool scaleMarkLit(float value, int index);

// The eleven marks (or the arc bar) of a skin scale over a 270 degree sweep, in
// the frame given; the scale stays circular in a non-square frame.
void paintAmpSkinScale(QPainter& painter, const QRectF& frame, const AmpSkin::Scale& style, float value);

// A knob cap of diameter `size` centred on `center`, its marks, grain and pointer
// turned by `rotation` degrees while highlights and the drop shadow stay fixed.
void paintAmpSkinKnobCap(QPainter& painter, QPointF center, const AmpSkin::Knob& style, double rotation,
                         double size);

} // namespace qv
