#pragma once

#include "Notation/EngravingInk.h"

#include "QuorvalenModels/Engraving/TabRenderer.h"

#include <QSizeF>
#include <QString>

class QPainter;

namespace qv {

/// Draws one tablature line (system) into any painter: a widget, an image or a PDF page
/// use the same code. The painter's origin is the line's top-left corner; the drawing is
/// scaled by the renderer's `scale`. [main thread]
namespace TabDrawing {

/// The scaled size of the line.
QSizeF size(const TabRenderer& renderer);
void draw(QPainter& painter, const TabRenderer& renderer, const EngravingInk& ink);
/// The spoken description of the line: string and fret of every note, in order.
QString accessibilityText(const TabRenderer& renderer);

} // namespace TabDrawing

} // namespace qv
