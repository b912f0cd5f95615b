#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace qv {

/// A comping pattern thinned for a drum fill: the hits before half the bar (or, when none
/// start there, only the earliest), in beat order, the last one ringing to the bar end.
template <typename Hit> std::vector<Hit> firstHalfOfBar(const std::vector<Hit>& pattern, double pulses)
{
    const auto earlier = [](const Hit& a, const Hit& b) { return a.beat < b.beat; };
    std::vector<Hit> kept;
    std::copy_if(pattern.begin(), pattern.end(), std::back_inserter(kept),
                 [&](const Hit& hit) { return hit.beat < pulses / 2; });
    if (kept.empty() && !pattern.empty()) {
        kept.push_back(*std::min_element(pattern.begin(), pattern.end(), earlier));
    }
    std::stable_sort(kept.begin(), kept.end(), earlier);
    if (!kept.empty()) {
        kept.back().length = pulses - kept.back().beat;
    }
    return kept;
}

} // namespace qv
