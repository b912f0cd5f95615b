#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace qv {

// The model's name and era in the lettering of a skin: an engraved plate with screws,
// ruled, silkscreened, hairline, stencilled, glowing, eclipsed or bladed. [main thread]
QSizeF ampSkinNameplateSize(const AmpSkin& skin);
// Draws the plate at its natural size at the top left of `frame`; only the engraved
// plate narrows to a narrower frame.
void paintAmpSkinNameplate(QPainter& painter, const QRectF& frame, const AmpSkin& skin);

} // namespace qv
