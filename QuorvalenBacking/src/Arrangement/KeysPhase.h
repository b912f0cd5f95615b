#pragma once

#include "Arrangement/ArrangerContext.h"

#include "QuorvalenBacking/Comping/CompingRandom.h"
#include "QuorvalenBacking/Core/ChordEvent.h"

#include <optional>
#include <vector>

namespace qv {

/// The keys voicing of a chord in four voices, led from the previous one.
std::vector<int> fourVoices(const ChordTones& tones, const std::optional<std::vector<int>>& previous);

/// The keys part: broken chords, the sequenced pattern or comped chords by the options' keys
/// play, then the bars whose sections name a keys school written by that school. Draws from
/// `random` in bar order; `lastVoicing` carries the voice leading on to the final chord.
std::vector<ChordEvent> keysPart(const ArrangerContext& context, AccentGrid& accents,
                                 ChordHumanizer& humanizer, CompingRandom& random,
                                 std::optional<std::vector<int>>& lastVoicing);

} // namespace qv
