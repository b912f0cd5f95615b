/*
 * Groups children into rows of a fixed column count, records the tallest child of each row, and
 * later turns those heights into frames. Both steps need the same cell width, since the heights
 * were measured at it.
 */
#include "BackingWidgets/GridRows.h"

#include <algorithm>

namespace qv {

GridRows GridRows::of(const std::vector<LayoutChild>& children, std::size_t columns, double cellWidth,
                      double lineSpacing)
{
    // At least one column, as the count is used as a divisor here and in frames.
    GridRows rows{children.size(), std::max<std::size_t>(columns, 1), {}, lineSpacing, 0};
    for (std::size_t index = 0; index < children.size(); ++index) {
        if (index % rows.columns == 0)
            rows.heights.push_back(0);
        rows.heights.back() = std::max(rows.heights.back(), children[index].offered(cellWidth).height());
    }
    for (std::size_t row = 0; row < rows.heights.size(); ++row)
        rows.height += rows.heights[row] + (row > 0 ? lineSpacing : 0);
    return rows;
}

std::vector<QRectF> GridRows::frames(QPointF origin, double cellWidth, double spacing) const
{
    std::vector<QRectF> frames;
    frames.reserve(count);
    double y = origin.y();
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t row = index / columns;
        // A new row starts below the one before it. With 3 columns, index 3 is the first to add a
        // height, and index 4 lands in row 1, column 1.
        if (index > 0 && index % columns == 0)
            y += heights[row - 1] + lineSpacing;
        frames.emplace_back(origin.x() + static_cast<double>(index % columns) * (cellWidth + spacing), y,
                            cellWidth, heights[row]);
    }
    return frames;
}

} // namespace qv
