#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QPointF>

class QPainter;

namespace qv {

// The power pilot light of a skin, laid out in a 40 x 40 frame about `center`: the
// housing always, the halo and the bright lens only while on. [main thread]
void paintAmpSkinPilotLight(QPainter& painter, QPointF center, const AmpSkin::Light& style, bool isOn);

} // namespace qv
