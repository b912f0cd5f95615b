#pragma once

#include "QuorvalenModels/Engraving/OnsetIndex.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include <string>
#include <vector>

namespace qv {

class Score;

/// The chords of a score's grid at their times, worked out once for all the lines of a
/// layout, so that each line finds its own chords by halving. [any thread]
class ChordTimeline {
public:
    explicit ChordTimeline(const Score& score);

    /// Whether the score has no chords.
    bool isEmpty() const { return times_.empty(); }
    /// The chords from `start` up to `start + duration` (the end less a nanosecond), at
    /// times from `start`, in grid order.
    std::vector<StaffRenderer::ChordPlacement> placements(double start, double duration) const;

private:
    std::vector<double> times_;
    std::vector<std::string> symbols_;
    OnsetIndex index_;
};

} // namespace qv
