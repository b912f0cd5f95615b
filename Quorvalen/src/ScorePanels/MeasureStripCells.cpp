/*
 * Lays out the cells of a measure range from a position function, finds the cell at a point, and
 * looks up a signature's index among the common ones.
 */
#include "ScorePanels/MeasureStripCells.h"

#include <algorithm>

namespace qv {

std::vector<MeasureStripCell> MeasureStripCell::cells(MeasureRange range,
                                                      const std::function<double(std::int64_t)>& x,
                                                      const std::optional<MeasureRange>& selected)
{
    std::vector<MeasureStripCell> cells;
    // Both ends are included, and `x` is also asked for upper + 1, the right edge of the last
    // measure.
    for (std::int64_t m = range.lower; m <= range.upper; ++m) {
        const double x0 = x(m);
        const double x1 = x(m + 1);
        // Measures starting at 100 and 110 give 94 to 106 here, while the next cell starts at 104,
        // so narrow measures overlap.
        cells.push_back({m, x0 - 6, std::max(x1 - x0 - 2, 12.0),
                         selected && selected->lower <= m && m <= selected->upper});
    }
    return cells;
}

std::optional<std::size_t> MeasureStripCell::cellAt(const std::vector<MeasureStripCell>& cells, double x)
{
    for (std::size_t i = cells.size(); i-- > 0;)
        if (x >= cells[i].x && x < cells[i].x + cells[i].width)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> MeasureStripCell::checkedSignature(const TimeSignature& inForce)
{
    const auto& common = TimeSignature::common();
    const auto found = std::find(common.begin(), common.end(), inForce);
    if (found == common.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - common.begin());
}

} // namespace qv
