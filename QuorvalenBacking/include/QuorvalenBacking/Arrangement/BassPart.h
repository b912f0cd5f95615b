#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Bass/BassHumanizer.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordSegment.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// What the arranger hands its bass step.
struct BassPartRequest {
    std::vector<ArrangedBar> bars{};
    /// Per arranged bar: it carries a section label.
    std::vector<bool> labelled{};
    /// The song stops on a written ending rather than on its last bar.
    bool hasEnding = false;
    std::vector<SectionPlace> places{};
    /// The chord timeline of the whole song, ascending.
    std::vector<ChordSegment> timeline{};
    BackingStyle style{};
    BackingArrangement::Options options{};
    BackingArrangement arrangement{};
    /// Where the drum take's off-beats fall in ticks from the beat, when it has any.
    std::optional<std::int64_t> offbeatMedian{};
    /// The drums the bassist locks to; its seed and division are the arrangement's.
    BassHumanizer::Drummer drummer{};
};

/// The song's bass line: each run of bars of one meter written by the style's pattern (the
/// waltz in 3/4, the compound figure in eighths) or re-pitched by the bass mode, or the user's
/// own line; then shaped by the song form. [any thread]
std::vector<NoteEvent> bassPart(const BassPartRequest& request);

/// The finished line locked to the drums when the bassist is on, unchanged otherwise. The
/// arranger asks last, once the band's hits at stops and the ending are in the line and the
/// sections have shaped it. [any thread]
std::vector<NoteEvent> bassFollowingDrums(std::vector<NoteEvent> line, const BassPartRequest& request);

} // namespace qv
