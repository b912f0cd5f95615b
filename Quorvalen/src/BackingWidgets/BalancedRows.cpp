/*
 * Picks one column count for the children and shares the width among those columns, then lets
 * GridRows turn that into row heights and frames. Measuring and placing run the same two
 * calculations, so bounds of the measured width give the same rows. The instance methods only add
 * the stored minimum width and spacings.
 */
#include "BackingWidgets/BalancedRows.h"

#include "BackingWidgets/GridRows.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool bounded(std::optional<double> width)
{
    return width && std::isfinite(*width);
}

std::size_t ceilDivided(std::size_t count, std::size_t by)
{
    return (count + by - 1) / by;
}

} // namespace

std::size_t BalancedRows::columns(std::size_t count, std::optional<double> width, double minimumWidth,
                                  double spacing)
{
    if (!bounded(width) || count == 0)
        return std::max<std::size_t>(count, 1);
    // n cells need n - 1 gaps, so one spacing is added to the width before dividing: 400 wide,
    // cells of 90 and gaps of 10 give floor(410 / 100) = 4.
    const double fit = std::floor((*width + spacing) / (minimumWidth + spacing));
    std::size_t largestRow = 1;
    // Written as a negation so that a NaN or infinite quotient also lands here and never reaches
    // the cast to an integer below.
    if (!(fit < static_cast<double>(count)))
        largestRow = count;
    else if (fit >= 1)
        largestRow = static_cast<std::size_t>(fit);
    // Rows first, then cells per row: 6 children at 4 to a row need 2 rows, which makes 3 columns.
    // Both divisors are at least 1.
    return ceilDivided(count, ceilDivided(count, largestRow));
}

double BalancedRows::cellWidth(std::size_t columns, std::optional<double> width, double minimumWidth,
                               double spacing)
{
    const auto count = static_cast<double>(columns);
    // On an open width the gaps added here are taken off again below, which leaves exactly
    // `minimumWidth`. 400 wide with 3 columns and gaps of 10 gives 380 / 3.
    const double total = bounded(width) ? *width : count * minimumWidth + (count - 1) * spacing;
    return (total - (count - 1) * spacing) / count;
}

QSizeF BalancedRows::measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                             double minimumWidth, double spacing, double lineSpacing)
{
    if (children.empty())
        return {0, 0};
    const std::size_t across = columns(children.size(), width, minimumWidth, spacing);
    const double cell = cellWidth(across, width, minimumWidth, spacing);
    const auto count = static_cast<double>(across);
    return {count * cell + (count - 1) * spacing, GridRows::of(children, across, cell, lineSpacing).height};
}

std::vector<QRectF> BalancedRows::place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                        double minimumWidth, double spacing, double lineSpacing)
{
    const std::size_t across = columns(children.size(), bounds.width(), minimumWidth, spacing);
    const double cell = cellWidth(across, bounds.width(), minimumWidth, spacing);
    return GridRows::of(children, across, cell, lineSpacing).frames(bounds.topLeft(), cell, spacing);
}

BalancedRows::BalancedRows(double minimumWidth, double spacing, double lineSpacing, QWidget* parent)
    : LayoutContainer(parent), minimumWidth_(minimumWidth), spacing_(spacing), lineSpacing_(lineSpacing)
{
}

QSizeF BalancedRows::measure(const std::vector<LayoutChild>& children, std::optional<double> width) const
{
    return measure(children, width, minimumWidth_, spacing_, lineSpacing_);
}

std::vector<QRectF> BalancedRows::arrange(const std::vector<LayoutChild>& children,
                                          const QRectF& bounds) const
{
    return place(children, bounds, minimumWidth_, spacing_, lineSpacing_);
}

} // namespace qv
