/*
 * Works out the shape of the cables from the stage rectangles and the scale alone, without
 * painting or keeping state. patchCables takes the stages pairwise, so n stages give n - 1 cables,
 * and chooses between a hanging curve and a route below the row before it adds the plugs.
 */
#include "PedalWindow/PatchCableGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

CableMetrics CableMetrics::at(double scale)
{
    // jackDepth follows the scale without a floor: at 0.5 a plug is 5 wide instead of 3.5, while
    // the jacks sit at 23.
    return {std::max(7 * scale, 5.0), std::max(8 * scale, 6.0), std::max(5 * scale, 3.5),
            std::max(1.4 * scale, 1.0), 46 * scale};
}

namespace {

// The lowest bottom edge among the stages on the row of `stage`.
double rowBottom(const std::vector<QRectF>& stages, const QRectF& stage)
{
    double bottom = stage.bottom();
    for (const QRectF& other : stages)
        if (std::abs(other.top() - stage.top()) < 1)
            bottom = std::max(bottom, other.bottom());
    return bottom;
}

} // namespace

std::vector<PatchCable> patchCables(const std::vector<QRectF>& stages, double scale)
{
    std::vector<PatchCable> cables;
    if (stages.size() < 2)
        return cables;
    const CableMetrics metrics = CableMetrics::at(scale);
    const double s = scale;
    for (std::size_t i = 0; i + 1 < stages.size(); ++i) {
        const QRectF& a = stages[i];
        const QRectF& b = stages[i + 1];
        const double x0 = a.right() + metrics.plugWidth;
        const double x1 = b.left() - metrics.plugWidth;
        PatchCable cable;
        double y0 = 0, y1 = 0;
        if (b.top() - a.top() > 1) {
            y0 = a.top() + metrics.jackDepth;
            y1 = b.top() + metrics.jackDepth;
            // The run clears the tallest stage of the row and not just this one: with bottoms at
            // 180 and 200 and scale 1 it lies at 226.
            const double runY = rowBottom(stages, a) + 26 * s;
            cable.cord.moveTo(x0, y0);
            cable.cord.cubicTo(x0 + 22 * s, y0 + 30 * s, x0 + 10 * s, runY, x0 - 20 * s, runY);
            cable.cord.lineTo(x1 + 20 * s, runY);
            cable.cord.cubicTo(x1 - 10 * s, runY, x1 - 22 * s, y1 - 30 * s, x1, y1);
        } else {
            // Both ends hang from the higher of the two tops, which keeps the plugs level when the
            // tops differ slightly.
            y0 = y1 = std::min(a.top(), b.top()) + metrics.jackDepth;
            cable.cord.moveTo(x0, y0);
            cable.cord.cubicTo(x0 + 10 * s, y0 + 34 * s, x1 - 10 * s, y1 + 34 * s, x1, y1);
        }
        cable.firstPlug =
            QRectF(a.right(), y0 - metrics.plugHeight / 2, metrics.plugWidth, metrics.plugHeight);
        cable.secondPlug = QRectF(x1, y1 - metrics.plugHeight / 2, metrics.plugWidth, metrics.plugHeight);
        cables.push_back(std::move(cable));
    }
    return cables;
}

} // namespace qv
