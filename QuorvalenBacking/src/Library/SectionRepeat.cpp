/*
 * Sorts the repeat signs and endings of one block of bars into no repeat, a counted repeat, a
 * first and second ending, or a custom pattern, and tells how many passes that choice stands for.
 */
#include "QuorvalenBacking/Library/SectionRepeat.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv {

// A count below 1 still gives one pass, and so does a custom pattern.
std::int64_t SectionRepeat::passes() const
{
    if (const auto* times = std::get_if<Times>(&choice))
        return std::max<std::int64_t>(times->count, 1);
    return std::holds_alternative<WithEndings>(choice) ? 2 : 1;
}

SectionRepeat sectionRepeat(const ChordChart& chart, const SectionBlock& block)
{
    // The end is exclusive; this check keeps the unchecked indexing below within the chart.
    if (block.first < 0 || block.end > static_cast<std::int64_t>(chart.bars.size())
        || block.end <= block.first)
        return {};
    const auto bar = [&](std::int64_t index) -> const ChartBar& {
        return chart.bars[static_cast<std::size_t>(index)];
    };
    std::vector<std::int64_t> starts, ends, endings;
    for (auto index = block.first; index < block.end; ++index) {
        if (bar(index).repeatStart)
            starts.push_back(index);
        if (bar(index).repeatEnd)
            ends.push_back(index);
        if (bar(index).ending)
            endings.push_back(index);
    }
    if (starts.empty() && ends.empty() && endings.empty())
        return {};
    const auto last = block.end - 1;
    if (starts == std::vector{block.first} && ends.size() == 1) {
        const ChartBar& end = bar(ends.front());
        // With a block from 4 to 8, a start on bar 4 and an end of 3 on bar 7 give three times.
        if (endings.empty() && ends.front() == last)
            return {SectionRepeat::Times{*end.repeatEnd}};
        if (endings.size() == 2 && endings[0] == ends.front() && endings[1] == last && end.ending == 1
            && bar(last).ending == 2 && end.repeatEnd == 2)
            return {SectionRepeat::WithEndings{}};
    }
    // Signs that fit neither shape exactly land here.
    return {SectionRepeat::Custom{}};
}

} // namespace qv
