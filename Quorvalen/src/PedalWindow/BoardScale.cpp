/*
 * Computes the drawing factor of the pedal board by comparing the room it has with the width its
 * tiles need. boardScale gathers the tile widths in one list, and fit turns the list, or each half
 * of it, into a ratio that is then clamped.
 */
#include "PedalWindow/BoardScale.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {

namespace {

constexpr double unmeasuredWidth = 128;
constexpr double stageWidth = 60;
constexpr double addTileWidth = 104;
constexpr double spacing = 46;

double fit(double available, std::vector<double>::const_iterator first,
           std::vector<double>::const_iterator last)
{
    const auto count = static_cast<double>(last - first);
    // Tiles of 128, 128 and 104 need 360 plus two gaps of 46, or 452.
    const double total = std::accumulate(first, last, 0.0) + spacing * std::max(count - 1, 0.0);
    return available / total;
}

} // namespace

double boardScale(const BoardScaleInput& input)
{
    if (input.pedalWidths.empty())
        return 1;
    std::vector<double> widths;
    for (const std::optional<double>& width : input.pedalWidths)
        widths.push_back(width.value_or(unmeasuredWidth));
    if (input.boardMode) {
        widths.push_back(stageWidth);
        widths.push_back(stageWidth);
    }
    widths.push_back(addTileWidth);
    const double available = std::max(input.boardWidth - 80, 200.0);
    const double whole = fit(available, widths.begin(), widths.end());
    if (input.compact)
        return std::clamp(whole, 0.3, 0.5);
    if (!input.boardMode)
        return 1;
    if (whole >= 0.5)
        return std::min(whole, 1.0);
    // An odd count puts the extra tile in the first row: 7 split into 4 and 3. The tighter row
    // sets the scale for both.
    const auto firstRow = static_cast<std::ptrdiff_t>((widths.size() + 1) / 2);
    const double rows = std::min(fit(available, widths.begin(), widths.begin() + firstRow),
                                 fit(available, widths.begin() + firstRow, widths.end()));
    return std::clamp(rows, 0.45, 0.7);
}

} // namespace qv
