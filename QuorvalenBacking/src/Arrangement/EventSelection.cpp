#include "Arrangement/EventSelection.h"

#include <algorithm>

namespace qv {

std::optional<std::size_t> owningBar(std::int64_t tick, const std::vector<ArrangedBar>& bars,
                                     std::int64_t division)
{
    const std::int64_t reference = tick + division / 8;
    const auto after = std::upper_bound(bars.begin(), bars.end(), reference,
                                        [](std::int64_t t, const ArrangedBar& bar) { return t < bar.start; });
    if (after == bars.begin()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(after - bars.begin()) - 1;
}

} // namespace qv
