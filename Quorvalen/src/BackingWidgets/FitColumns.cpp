/*
 * Shares a width among columns in a single row, starting from each child's ideal width. Measuring
 * and placing both go through columnWidths, so the heights are taken at the same widths the frames
 * get when the width is the same. The instance methods pass the stored spacing to the static ones.
 */
#include "BackingWidgets/FitColumns.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

std::vector<double> idealWidthsOf(const std::vector<LayoutChild>& children)
{
    std::vector<double> widths;
    widths.reserve(children.size());
    for (const LayoutChild& child : children)
        widths.push_back(child.ideal.width());
    return widths;
}

double gapsOf(std::size_t count, double spacing)
{
    // Raised to 1 before subtracting, because 0 - 1 would wrap around in an unsigned type; no
    // children means no gaps.
    return spacing * static_cast<double>(std::max<std::size_t>(count, 1) - 1);
}

} // namespace

std::vector<double> FitColumns::columnWidths(const std::vector<double>& idealWidths, double width,
                                             double spacing)
{
    if (idealWidths.empty())
        return {};
    const auto count = static_cast<double>(idealWidths.size());
    const double available = width - gapsOf(idealWidths.size(), spacing);
    const double sum = std::accumulate(idealWidths.begin(), idealWidths.end(), 0.0);
    std::vector<double> columns;
    columns.reserve(idealWidths.size());
    for (double ideal : idealWidths) {
        // With a gap of 10, ideals of 50 and 150 in a width of 310 have 300 to share: the slack of
        // 100 gives 100 and 200. In a width of 110 only 100 is left, and scaling gives 25 and 75.
        // Testing for a sum of 0 first also keeps the last case from dividing by zero.
        if (sum <= 0)
            columns.push_back(available / count);
        else if (sum <= available)
            columns.push_back(ideal + (available - sum) / count);
        else
            columns.push_back(ideal * available / sum);
    }
    return columns;
}

QSizeF FitColumns::measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                           double spacing)
{
    if (children.empty())
        return {0, 0};
    const std::vector<double> ideals = idealWidthsOf(children);
    // An open width is replaced by the ideals plus the gaps, which leaves no slack, so the columns
    // come out at their ideal widths.
    const double total =
        width.value_or(std::accumulate(ideals.begin(), ideals.end(), 0.0) + gapsOf(children.size(), spacing));
    const std::vector<double> columns = columnWidths(ideals, total, spacing);
    double height = 0;
    // A child may grow taller when its column is narrow, so each is asked at its final column
    // width and the tallest sets the row's height.
    for (std::size_t index = 0; index < children.size(); ++index)
        height = std::max(height, children[index].offered(columns[index]).height());
    return {total, height};
}

std::vector<QRectF> FitColumns::place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                      double spacing)
{
    const std::vector<double> columns = columnWidths(idealWidthsOf(children), bounds.width(), spacing);
    std::vector<QRectF> frames;
    frames.reserve(columns.size());
    double x = bounds.left();
    for (double column : columns) {
        // Every frame takes the full height of the bounds, whatever height its child asked for.
        frames.emplace_back(x, bounds.top(), column, bounds.height());
        x += column + spacing;
    }
    return frames;
}

FitColumns::FitColumns(double spacing, QWidget* parent) : LayoutContainer(parent), spacing_(spacing) {}

QSizeF FitColumns::measure(const std::vector<LayoutChild>& children, std::optional<double> width) const
{
    return measure(children, width, spacing_);
}

std::vector<QRectF> FitColumns::arrange(const std::vector<LayoutChild>& children, const QRectF& bounds) const
{
    return place(children, bounds, spacing_);
}

// Adds up what the children take when offered no width at all, plus the gaps; the ideal widths
// play no part.
double FitColumns::narrowest(const std::vector<LayoutChild>& children) const
{
    double sum = gapsOf(children.size(), spacing_);
    for (const LayoutChild& child : children)
        sum += child.offered(0).width();
    return children.empty() ? 0 : sum;
}

} // namespace qv
