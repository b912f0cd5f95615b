/*
 * Lays equal cells out in rows of four, the bars first and the add tile in the position after the
 * last bar. Chart indexes become positions by subtracting first_, and positions become rectangles
 * in cellRect, on which drawing areas and hit tests alike are based.
 */
#include "BackingEditor/GridGeometry.h"

#include "BackingWidgets/BarCell.h"

#include <algorithm>

namespace qv {

// At least 10 wide, so a cell keeps a positive width even when the view has none.
GridGeometry::GridGeometry(double width, std::int64_t first, std::vector<std::int64_t> pulses)
    : barWidth_(std::max(10.0, width / barsPerRow)), first_(first), pulses_(std::move(pulses))
{
}

double GridGeometry::height() const
{
    // The bars and the add tile.
    const auto cells = static_cast<std::int64_t>(pulses_.size()) + 1;
    // Rounds up: 4 bars and the tile are 5 cells, so 2 rows, 2 * 52 + 6 = 110 high.
    const auto rows = (cells + barsPerRow - 1) / barsPerRow;
    return static_cast<double>(rows) * cellHeight + static_cast<double>(rows - 1) * rowGap;
}

QRectF GridGeometry::cellRect(std::int64_t position) const
{
    const auto row = position / barsPerRow;
    const auto column = position % barsPerRow;
    // With cells 100 wide, position 5 is row 1, column 1, and starts at (100, 58).
    return {static_cast<double>(column) * barWidth_, static_cast<double>(row) * (cellHeight + rowGap),
            barWidth_, cellHeight};
}

QRectF GridGeometry::barRect(std::int64_t bar) const
{
    if (bar < first_ || bar >= end())
        return {};
    return cellRect(bar - first_);
}

QRectF GridGeometry::slotRect(std::int64_t bar, std::int64_t beat) const
{
    if (bar < first_ || bar >= end())
        return {};
    return BarCell::slotRect(barRect(bar), pulses_[static_cast<std::size_t>(bar - first_)], beat);
}

QRectF GridGeometry::addTileRect() const
{
    return cellRect(static_cast<std::int64_t>(pulses_.size()))
        .adjusted(BarCell::padding, 0, -BarCell::padding, 0);
}

std::optional<std::int64_t> GridGeometry::barAt(QPointF point) const
{
    // Contains counts the edges, so on an edge two bars share, the earlier one answers.
    for (std::int64_t bar = first_; bar < end(); ++bar)
        if (barRect(bar).contains(point))
            return bar;
    return std::nullopt;
}

std::optional<GridGeometry::Place> GridGeometry::placeAt(QPointF point) const
{
    const auto bar = barAt(point);
    if (!bar)
        return std::nullopt;
    const auto pulses = pulses_[static_cast<std::size_t>(*bar - first_)];
    const auto beat = BarCell::beatAt(barRect(*bar), pulses, point);
    // Over a barline the nearest beat of the bar answers.
    const double x = point.x() - barRect(*bar).left();
    // The left half falls back to beat 0, the right half to the last beat; the max gives beat 0
    // for a bar without beats.
    return Place{*bar, beat.value_or(x < barWidth_ / 2 ? 0 : std::max<std::int64_t>(pulses - 1, 0))};
}

} // namespace qv
