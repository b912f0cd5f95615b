/*
 * Finds which of a list of times fall within a span, without scanning them all. The constructor
 * keeps the times sorted beside their original positions, and between searches the first and
 * answers with the second, so callers can index their own parallel lists.
 */
#include "QuorvalenModels/Engraving/OnsetIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {

OnsetIndex::OnsetIndex(std::vector<double> times)
{
    positions_.resize(times.size());
    std::iota(positions_.begin(), positions_.end(), std::size_t{0});
    // A time that is not a number passes no test of a span: it is left out, which also
    // keeps the order below a strict one.
    positions_.erase(std::remove_if(positions_.begin(), positions_.end(),
                                    [&](std::size_t i) { return std::isnan(times[i]); }),
                     positions_.end());
    const auto earlier = [&](std::size_t a, std::size_t b) { return times[a] < times[b]; };
    inOrder_ = std::is_sorted(positions_.begin(), positions_.end(), earlier);
    if (!inOrder_) {
        std::stable_sort(positions_.begin(), positions_.end(), earlier);
    }
    times_.reserve(positions_.size());
    for (const std::size_t i : positions_) {
        times_.push_back(times[i]);
    }
}

// Takes lower but not upper, and returns positions in original order. For times 3, 1, 2 the span
// from 2 to 4 finds positions 2 and 0, returned as 0, 2.
std::vector<std::size_t> OnsetIndex::between(double lower, double upper) const
{
    if (std::isnan(lower) || std::isnan(upper)) {
        return {};
    }
    const auto first = std::lower_bound(times_.begin(), times_.end(), lower);
    // Searching from first makes a reversed span come out empty.
    const auto last = std::lower_bound(first, times_.end(), upper);
    std::vector<std::size_t> found(positions_.begin() + (first - times_.begin()),
                                   positions_.begin() + (last - times_.begin()));
    if (!inOrder_) {
        std::sort(found.begin(), found.end());
    }
    return found;
}

} // namespace qv
