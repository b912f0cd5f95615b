#pragma once

#include "Arrangement/ChordHumanizer.h"

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Comping/DrumAccents.h"
#include "QuorvalenBacking/Core/ChordSegment.h"

#include <map>
#include <optional>
#include <vector>

namespace qv {

/// What the arranger's part phases share once the drums, the chord segments and the song
/// analysis exist: read by every phase, changed by none.
struct ArrangerContext {
    const BackingStyle& style;
    const BackingArrangement::Options& options;
    const std::vector<ArrangedBar>& bars;
    const std::vector<PlayedBar>& played;
    const std::vector<ChordSegment>& segments;
    const std::vector<DrumHit>& drums;
    const SongAnalysis& analysis;
    const std::vector<SectionPlace>& places;
    const std::vector<bool>& phraseEnds;
    /// Per bar: the drums play a fill there.
    const std::vector<bool>& fills;
    std::int64_t division = 480;
    std::int64_t songStart = 0;
    std::int64_t endTick = 0;
    double tempo = 120;
    double swing = 0.5;
    /// Comping grid steps per pulse.
    int grid = 2;
    /// Per bar: its counter in the style's phrasing, a multiple of four where a phrase starts.
    std::vector<std::int64_t> stylePhraseBars{};
    /// Per bar: it closes a phrase of the style's phrasing.
    std::vector<bool> stylePhraseEnds{};

    std::int64_t barEnd(std::size_t index) const
    {
        return index + 1 < bars.size() ? bars[index + 1].start : endTick;
    }
    std::int64_t ticksPerPulse(std::size_t index) const { return bars[index].meter.ticksPerPulse(division); }
    /// The bar's section place when it is in plain 4/4; none elsewhere.
    std::optional<SectionPlace> placeIn44(std::size_t index) const;
    /// The tones at a tick; with anticipation the next chord when it starts within 5/8 of a pulse.
    std::optional<ChordTones> tonesAt(std::int64_t tick) const;
    /// The start of the first chord after the tick (beyond a small lookahead), else `fallback`.
    std::int64_t nextChange(std::int64_t tick, std::int64_t fallback) const;
};

/// The drum accents of each bar, worked out once per arrangement.
class AccentGrid {
public:
    explicit AccentGrid(const ArrangerContext& context) : context_(context) {}

    const DrumAccents& accents(std::size_t index);

private:
    const ArrangerContext& context_;
    std::map<std::size_t, DrumAccents> cache_;
};

/// The notes of a broken chord: a bass note in 43…54, the root above or at it with its fifth,
/// then the octave, third, fifth and seventh above; notes from 82 up drop an octave.
std::vector<int> arpeggioNotes(const ChordTones& tones);

} // namespace qv
