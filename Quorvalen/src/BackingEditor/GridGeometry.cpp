#include "BackingEditor/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

GridGeometry::GridGeometry(double width, std::vector<std::int64_t> pulses)
    : barWidth_(std::max(60.0, (width - 2 * margin) / barsPerRow)), pulses_(std::move(pulses))
{
}

double GridGeometry::height() const
{
    const auto rows = (static_cast<std::int64_t>(pulses_.size()) + barsPerRow - 1) / barsPerRow;
    return 2 * margin + static_cast<double>(rows) * (bandHeight + slotHeight + rowGap);
}

QRectF GridGeometry::barRect(std::int64_t bar) const
{
    const auto row = bar / barsPerRow;
    const auto column = bar % barsPerRow;
    return {margin + static_cast<double>(column) * barWidth_,
            margin + static_cast<double>(row) * (bandHeight + slotHeight + rowGap), barWidth_, bandHeight + slotHeight};
}

QRectF GridGeometry::slotRect(std::int64_t bar, std::int64_t beat) const
{
    const QRectF cell = barRect(bar);
    const auto count = std::max<std::int64_t>(pulses_[static_cast<std::size_t>(bar)], 1);
    const double width = cell.width() / static_cast<double>(count);
    return {cell.left() + static_cast<double>(beat) * width, cell.top() + bandHeight, width, slotHeight};
}

std::optional<GridGeometry::Place> GridGeometry::placeAt(QPointF point) const
{
    if (point.x() < margin || point.y() < margin)
        return std::nullopt;
    const auto column = static_cast<std::int64_t>(std::floor((point.x() - margin) / barWidth_));
    const auto row = static_cast<std::int64_t>(std::floor((point.y() - margin) / (bandHeight + slotHeight + rowGap)));
    const auto bar = row * barsPerRow + column;
    if (column >= barsPerRow || bar >= static_cast<std::int64_t>(pulses_.size()) || !barRect(bar).contains(point))
        return std::nullopt;
    const QRectF cell = barRect(bar);
    const auto count = std::max<std::int64_t>(pulses_[static_cast<std::size_t>(bar)], 1);
    const auto beat = static_cast<std::int64_t>((point.x() - cell.left()) / cell.width() * static_cast<double>(count));
    return Place{bar, std::clamp<std::int64_t>(beat, 0, count - 1)};
}

} // namespace qv
