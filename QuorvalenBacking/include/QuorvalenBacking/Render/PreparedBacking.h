#pragma once

#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Render/Stems.h"

#include <optional>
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
    /// The guitar's whole-song peaks when this render made the guitar's stem (none when the stem
    /// came from the cache): what a head of the song takes its guitar's levels from.
    std::optional<GuitarPeaks> guitarPeaks{};

    bool operator==(const PreparedBacking&) const = default;
};

} // namespace qv
