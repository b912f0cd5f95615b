#pragma once

#include "QuorvalenBacking/Comping/CompingRandom.h"
#include "QuorvalenBacking/Comping/DrumAccents.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/CompHit.h"

#include <optional>
#include <vector>

namespace qv {

/// How the keys (and the guitar, see GuitarCompingFeel.h) follow the drummer bar by bar:
/// louder on the drum accents, thinned to the first half in a fill bar, long chords that may
/// resolve a beat later, and a few light hits answering accents the pattern leaves empty.
namespace CompingFeel {

/// One keys hit as it will be played.
struct KeysHit {
    CompHit hit{};
    /// An extra light hit added by the feel.
    bool light = false;
    /// Beats after its start at which the chord resolves from its suspended form.
    std::optional<double> resolveAfter{};

    bool operator==(const KeysHit&) const = default;
};

/// The bar's keys hits shaped by the drums, sorted by beat; advances `random` by exactly the
/// draws it makes. [any thread]
std::vector<KeysHit> keysHits(const std::vector<CompHit>& pattern, const DrumAccents& accents, double swing,
                              bool resolve, CompingRandom& random);

/// The pattern thinned for a fill bar: the first half, its last hit ringing to the bar end.
/// [any thread]
std::vector<CompHit> firstHalf(const std::vector<CompHit>& pattern, double pulses);

/// Whether a hit at `beat` lies on a grid step (within a quarter step); which one.
std::optional<int> accentStep(const DrumAccents& accents, double beat, double swing);

} // namespace CompingFeel

/// The keys of this style follow the drums.
bool keysCompFeel(const BackingStyle& style);
/// Long keys chords of this style may resolve.
bool keysResolve(const BackingStyle& style);
/// The guitar of this style follows the drums.
bool guitarCompFeel(const BackingStyle& style);

} // namespace qv
