#pragma once

#include "QuorvalenBacking/Comping/CompingFeel.h"

#include <algorithm>
#include <set>
#include <vector>

namespace qv {

/// What the comping feel needs of a pattern before adding strokes: the grid steps its hits
/// already take and its loudest velocity.
struct PatternOutline {
    std::set<int> occupied{};
    double loudest = 0;

    template <typename Hit>
    static PatternOutline of(const std::vector<Hit>& pattern, const DrumAccents& accents, double swing)
    {
        PatternOutline outline;
        for (const Hit& hit : pattern) {
            outline.loudest = std::max(outline.loudest, hit.velocity);
            if (const auto step = CompingFeel::accentStep(accents, hit.beat, swing)) {
                outline.occupied.insert(*step);
            }
        }
        return outline;
    }
};

} // namespace qv
