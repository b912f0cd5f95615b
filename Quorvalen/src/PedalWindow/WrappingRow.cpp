/*
 * Lays items out in a single pass, keeping the pen position and the height of the current line.
 */
#include "PedalWindow/WrappingRow.h"

#include <algorithm>

namespace qv {

WrappingRow::Placement WrappingRow::place(const std::vector<QSizeF>& sizes, double width) const
{
    Placement result;
    double x = 0, y = 0, lineHeight = 0, widest = 0;
    for (const QSizeF& size : sizes) {
        // The test `x > 0` keeps a too wide first item from leaving an empty line. With width 100
        // and spacing 10, widths 60 and 30 fill a line exactly.
        if (x > 0 && x + size.width() > width) {
            y += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        result.frames.emplace_back(QPointF(x, y), size);
        widest = std::max(widest, x + size.width());
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    result.size = QSizeF(widest, sizes.empty() ? 0 : y + lineHeight);
    return result;
}

} // namespace qv
