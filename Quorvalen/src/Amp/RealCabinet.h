#pragma once

#include "QuorvalenModels/Effects/CabType.h"

#include <QRectF>

class QPainter;

namespace qv {

// A bass cabinet of one of the five types drawn as a picture: covered shell, metal
// corners, a perforated grille over the type's speakers, the 1x15's ports and an
// optional nameplate badge. [main thread]
namespace RealCabinet {

// Width over height of the drawn cabinet.
double aspectRatio(CabType type);
// The cabinet's frame: as large as fits in `area` at its ratio, centred.
QRectF fit(const QRectF& area, CabType type);
void paint(QPainter& painter, const QRectF& area, CabType type, bool showsBadge);
// The fine dots of the shell's covering in w x h: count, then per dot (x, y, light).
int grainCount(double w, double h);

} // namespace RealCabinet

} // namespace qv
