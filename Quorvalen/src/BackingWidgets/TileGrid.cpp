/*
 * Lays children out in equal columns. Measuring and placing both derive the tile width and the
 * column count through tileWidth and columns, then leave the rows to GridRows, so the measured
 * size and the placed frames agree for the same width. The static functions take the spacings as
 * arguments; the overrides pass in the stored ones.
 */
#include "BackingWidgets/TileGrid.h"

#include "BackingWidgets/GridRows.h"

#include <algorithm>
#include <cmath>

namespace qv {

double TileGrid::tileWidth(const std::vector<LayoutChild>& children)
{
    return widestAtNarrowest(children);
}

std::size_t TileGrid::columns(std::size_t count, std::optional<double> width, double tileWidth,
                              double spacing)
{
    if (!width || !std::isfinite(*width) || tileWidth <= 0)
        return std::max<std::size_t>(count, 1);
    // n tiles have only n - 1 gaps, so one spacing is added to the width before dividing. With
    // tiles of 50 and a spacing of 10, a width of 170 gives 180 / 60 = 3 columns, and 169 gives 2.
    const double fit = std::floor((*width + spacing) / (tileWidth + spacing));
    // Compared as doubles before the cast, and negated so that a NaN also lands here: a value too
    // large for size_t must not be converted.
    if (!(fit < static_cast<double>(count)))
        return std::max<std::size_t>(count, 1);
    return fit >= 1 ? static_cast<std::size_t>(fit) : 1;
}

QSizeF TileGrid::measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                         double spacing, double lineSpacing)
{
    if (children.empty())
        return {0, 0};
    const double tile = tileWidth(children);
    const std::size_t across = columns(children.size(), width, tile, spacing);
    const GridRows rows = GridRows::of(children, across, tile, lineSpacing);
    const auto count = static_cast<double>(across);
    // The width of the full columns, not the width proposed: 3 tiles of 50 with gaps of 10 take
    // 170 even when 200 is offered.
    return {count * tile + (count - 1) * spacing, rows.height};
}

std::vector<QRectF> TileGrid::place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                    double spacing, double lineSpacing)
{
    const double tile = tileWidth(children);
    const std::size_t across = columns(children.size(), bounds.width(), tile, spacing);
    return GridRows::of(children, across, tile, lineSpacing).frames(bounds.topLeft(), tile, spacing);
}

TileGrid::TileGrid(double spacing, double lineSpacing, QWidget* parent)
    : LayoutContainer(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
}

QSizeF TileGrid::measure(const std::vector<LayoutChild>& children, std::optional<double> width) const
{
    return measure(children, width, spacing_, lineSpacing_);
}

std::vector<QRectF> TileGrid::arrange(const std::vector<LayoutChild>& children, const QRectF& bounds) const
{
    return place(children, bounds, spacing_, lineSpacing_);
}

} // namespace qv
