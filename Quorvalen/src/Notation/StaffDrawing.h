#pragma once

#include "Notation/EngravingInk.h"

#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace qv {

/// Draws one staff line (system) into any painter: a widget, an image or a PDF page use
/// the same code. The painter's origin is the line's top-left corner; the drawing is
/// scaled by the renderer's `scale`. Passes run in a fixed order, later ones over
/// earlier ones, and keep nothing between draws. [main thread]
namespace StaffDrawing {

/// The scaled size of the line.
QSizeF size(const StaffRenderer& renderer);
void draw(QPainter& painter, const StaffRenderer& renderer, const EngravingInk& ink);
/// The boxes of the dynamics the line shows, in unscaled line coordinates.
std::vector<QRectF> dynamicBoxes(const StaffRenderer& renderer);
/// The spoken description of the line: its first twelve note names.
QString accessibilityText(const StaffRenderer& renderer);

} // namespace StaffDrawing

} // namespace qv
