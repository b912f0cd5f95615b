#pragma once

#include "BackingWidgets/LayoutContainer.h"

namespace qv {

// The rows of a grid of cells of one width: the children cut in order into runs of `columns`,
// each row as tall as its tallest child at the cell width. Shared by the containers that lay
// their children out in equal cells.
struct GridRows {
    std::size_t count = 0;
    std::size_t columns = 1;
    std::vector<double> heights;
    double lineSpacing = 0;
    // The rows' heights with the gaps between them.
    double height = 0;

    static GridRows of(const std::vector<LayoutChild>& children, std::size_t columns, double cellWidth,
                       double lineSpacing);
    // Every cell's frame from `origin`, row by row, each cell offered the cell width and its
    // row's height.
    std::vector<QRectF> frames(QPointF origin, double cellWidth, double spacing) const;
};

} // namespace qv
