#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QSizeF>

class QPainter;

namespace qv {

// The face of the amplifier head in a skin's finish, filling (0, 0, w, h). Irregular
// marks come from the finish's fixed seed, so a size always gives the same texture.
// [main thread]
void paintAmpSkinFaceplate(QPainter& painter, QSizeF size, const AmpSkin::Faceplate& style);

} // namespace qv
