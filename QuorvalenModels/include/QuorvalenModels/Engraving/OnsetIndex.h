#pragma once

#include <cstddef>
#include <vector>

namespace qv {

/// The items of a list (notes, drum hits, chords) ordered by their time, so that the items
/// of one line or measure are found by halving instead of by reading the whole list for
/// every line: laying out a long score then grows with its items, not with lines × items.
/// Times that are not numbers never fall in a span. [any thread]
class OnsetIndex {
public:
    OnsetIndex() = default;
    /// `times[i]` is the time of the list's item i.
    explicit OnsetIndex(std::vector<double> times);
    /// The index of `items` by `timeOf(item)`.
    template <typename Items, typename TimeOf> static OnsetIndex of(const Items& items, const TimeOf& timeOf)
    {
        std::vector<double> times;
        times.reserve(items.size());
        for (const auto& item : items) {
            times.push_back(timeOf(item));
        }
        return OnsetIndex(std::move(times));
    }

    /// The positions in the list of the items whose time t has lower <= t < upper, in the
    /// list's own order (the order a scan of the whole list would give).
    std::vector<std::size_t> between(double lower, double upper) const;

private:
    std::vector<double> times_;          // ascending
    std::vector<std::size_t> positions_; // the list position of each of `times_`
    bool inOrder_ = true;
};

} // namespace qv
