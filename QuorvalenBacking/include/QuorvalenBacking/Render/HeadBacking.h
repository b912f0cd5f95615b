#pragma once

#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Render/Stems.h"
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
    /// The parts must have at least one bar. [render thread]
    static HeadBacking render(const ArrangedParts& parts, std::int64_t fromBar, const RenderSources& sources,
                              double seconds, double sampleRate);

    /// The head as it joins a song that plays `loop` at `loopGains`, its first frame at loop
    /// frame `from`: at the song's gains, each group's samples scaled so that its RMS level over
    /// the head's frames is the song's group's over the same frames (within ±12 dB). The head's
    /// own gains come from its few seconds normalised to their own peak, and its stems are
    /// shaped over those seconds only (a drive levels by the stem's peak), so either would move
    /// the band's level at the swap; at the song's gains the full render's ramp moves only what
    /// the new render itself moves. A group silent in either is left as it is; without a loop
    /// the head only takes the gains. [any thread]
    HeadBacking joining(const Stems& loop, const std::vector<double>& loopGains, std::int64_t from) const;

    /// Frames of the first group; 0 without groups.
    std::int64_t frames() const { return groups.empty() ? 0 : groups.front().frames(); }
    /// A copy without the first `n` frames (the head itself for n ≤ 0).
    HeadBacking dropping(std::int64_t n) const;
};

} // namespace qv
