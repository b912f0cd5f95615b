#pragma once

#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Samples/RenderSources.h"

#include <cstdint>
#include <vector>

namespace qv {

struct ArrangedParts;

/// A few seconds of a new arrangement from the bar being played, rendered quickly so that an
/// edit is heard before the full render is ready.
struct HeadBacking {
    std::vector<Stem> groups{};
    /// The balance of the head's own few seconds; a head joining a song plays at the song's.
    std::vector<double> gains{};
    std::int64_t firstBar = 0;

    bool operator==(const HeadBacking&) const = default;

    /// Whole bars from `fromBar` (limited to the song's bars) lasting at least `seconds` when
    /// the song allows; a head that reaches the song's end early goes on from bar 0, never
    /// reaching its own first bar. Rendered without the stem cache, with the standard mix.
    /// The drum kit goes through the song's hits before the head's and the guitar through its
    /// strums, the effects that turn with time stand where the song's do, and the guitar takes
    /// the levels of `sources.guitarPeaks` when given (those of a render of the song), so that
    /// the head's keys and guitar sound as the song's render does there. The parts must have at
    /// least one bar. [render thread]
    static HeadBacking render(const ArrangedParts& parts, std::int64_t fromBar, const RenderSources& sources,
                              double seconds, double sampleRate);

    /// Frames of the first group; 0 without groups.
    std::int64_t frames() const { return groups.empty() ? 0 : groups.front().frames(); }
    /// A copy without the first `n` frames (the head itself for n ≤ 0).
    HeadBacking dropping(std::int64_t n) const;
};

} // namespace qv
