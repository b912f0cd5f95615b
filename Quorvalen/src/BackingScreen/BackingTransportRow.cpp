/*
 * Places the children as WrappingRow does, then moves the last one to the right edge if a single
 * line holds them all.
 */
#include "BackingScreen/BackingTransportRow.h"

namespace qv {

std::vector<QRectF> BackingTransportRow::place(const std::vector<QSizeF>& sizes, const QRectF& bounds,
                                               double spacing, double lineSpacing)
{
    std::vector<QRectF> frames = WrappingRow::place(sizes, bounds, spacing, lineSpacing);
    // The lines are broken again with the same sizes and spacings to learn whether the row
    // wrapped. A lone child stays at the left.
    if (frames.size() >= 2 && breakLines(sizes, bounds.width(), spacing, lineSpacing).lines.size() == 1)
        frames.back().moveLeft(bounds.right() - frames.back().width());
    return frames;
}

void BackingTransportRow::setGeometry(const QRect& rect)
{
    // QLayout's own version records the rectangle; the items are then placed here, with this
    // class's frames.
    QLayout::setGeometry(rect);
    const std::vector<QRectF> frames = place(idealSizes(), QRectF(rect), spacing_, lineSpacing_);
    for (int index = 0; index < count(); ++index)
        itemAt(index)->setGeometry(frames[static_cast<std::size_t>(index)].toRect());
}

} // namespace qv
