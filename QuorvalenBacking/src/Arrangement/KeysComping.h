#pragma once

#include "Arrangement/ChordHumanizer.h"

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Arrangement/ArrangedBar.h"
#include "QuorvalenBacking/Arrangement/BackingStyle.h"
#include "QuorvalenBacking/Arrangement/ChordEvent.h"
#include "QuorvalenBacking/Arrangement/ChordSegment.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <optional>
#include <vector>

namespace qv {

/// What the keys comping is written from.
struct KeysCompingContext {
    const std::vector<ArrangedBar>& bars;
    const std::vector<PlayedBar>& played;
    const SongAnalysis& analysis;
    const std::vector<ChordSegment>& segments;
    const BackingStyle& style;
    std::int64_t division = 480;
    std::int64_t endTick = 0;
    double swing = 0.5;
};

/// A four-voice keys voicing of the chord, led from the previous one and moved by the style's
/// keys octave.
std::vector<int> keysVoicing(const ChordTones& tones, const std::optional<std::vector<int>>& previous,
                             const BackingStyle& style);

/// The comped chords: each bar plays the style's comp pattern for its place in the phrase,
/// each hit the chord sounding there (the coming chord when the style pushes and the change
/// is near), voiced close to the chord before and played by hand. Bars whose section leaves
/// the keys out stay silent.
std::vector<ChordEvent> compedChords(const KeysCompingContext& context, ChordHumanizer& humanizer,
                                     CompingRandom& random, std::optional<std::vector<int>>& lastVoicing);

} // namespace qv
