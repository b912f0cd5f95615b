#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace qv {

// The cabinet covering of a skin, filling (0, 0, w, h); `well` is the design system's
// recess colour that the sailcloth weft and the suede shade use. [main thread]
void paintAmpSkinCabinet(QPainter& painter, QSizeF size, const AmpSkin::Cabinet& style, const QColor& well);

// The carbon-fibre weave: 3-point tiles, the first set where (row + column) mod 4 is 0 or 1.
struct CarbonTile {
    QRectF rect;
    bool firstSet = false;
};
std::vector<CarbonTile> carbonFiberTiles(QSizeF size);

} // namespace qv
