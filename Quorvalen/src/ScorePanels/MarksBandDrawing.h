#pragma once

#include "ScorePanels/MarksBand.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

class QPainter;

namespace qv {

// Paints a marks band with its top-left corner at the painter's origin: the glyph row
// (rehearsal labels, texts and signs) above the lane of ending brackets. Black and compact
// when printed, the screen ink otherwise. [main thread]
namespace MarksBandDrawing {

void paint(QPainter& painter, const MarksBand& band);
// Where the band's marks explain themselves on screen: each glyph's row, each rehearsal
// chip and each bracket (at least 8 points wide), with its help text.
std::vector<std::pair<QRectF, QString>> helpAreas(const MarksBand& band);
// The boxes of the glyph row's labels, texts and signs as drawn, each clear of the others.
std::vector<QRectF> rowBoxes(const MarksBand& band);
// A segno or coda in a size-by-size square at the painter's origin.
void paintSign(QPainter& painter, MarksBand::Sign sign, double size, const QColor& color);

} // namespace MarksBandDrawing

} // namespace qv
