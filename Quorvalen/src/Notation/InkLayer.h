#pragma once

#include <QColor>
#include <QPainterPath>

#include <functional>

class QPainter;

namespace qv {

/// Translucent marks drawn pixel-exact without Qt's hand-over to its thread pool.
///
/// Qt's raster engine gives a translucent solid fill of more than about a hundred spans
/// (a beam or a slur: every pixel along a slanted edge is a span of its own) to its thread
/// pool and waits for it; for marks this small the hand-over costs fifty times the fill.
/// Such a mark is drawn opaque into a small layer of its own, which is then laid on the
/// device with the colour's opacity: the same pixels, drawn on the calling thread.
namespace InkLayer {

/// Draws through a layer when `painter` paints on an image or a widget, the colour is
/// translucent (or the painter's opacity makes it so) and `shape` has slanted or curved
/// edges long enough to be handed over. `shape` is the mark's outline, or the path a pen
/// reaching up to `reach` beyond it follows, in the painter's coordinates. `draw` then
/// paints on the layer's painter with the opaque colour it is given. Returns false,
/// having drawn nothing, when the painter should draw the mark itself.
bool draw(QPainter& painter, const QPainterPath& shape, double reach, const QColor& colour,
          const std::function<void(QPainter&, const QColor&)>& draw);

} // namespace InkLayer

} // namespace qv
