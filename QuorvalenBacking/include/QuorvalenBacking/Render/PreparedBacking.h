#pragma once

#include "QuorvalenBacking/Render/Stems.h"

#include <vector>

namespace qv {

/// A rendered backing ready to play: the count-in, the first pass of the loop, and the loop
/// that repeats with the song's release tail laid onto its start.
struct PreparedBacking {
    Stems countIn{};
    Stems loop{};
    Stems firstLoop{};
    /// Linear playback gain per group.
    std::vector<double> gains{};
    double sampleRate = 44100;

    bool operator==(const PreparedBacking&) const = default;
};

} // namespace qv
