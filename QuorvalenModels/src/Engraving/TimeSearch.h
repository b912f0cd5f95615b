#pragma once

namespace qv {

/// The time between `lo` and `hi` whose x is nearest `target`, for an x that grows with
/// time: 40 halvings, ties to the earlier end.
template <typename XOf> double timeNearestX(double lo, double hi, double target, const XOf& xOf)
{
    if (xOf(lo) >= target) {
        return lo;
    }
    if (xOf(hi) <= target) {
        return hi;
    }
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (target > xOf(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return xOf(hi) - target < target - xOf(lo) ? hi : lo;
}

} // namespace qv
