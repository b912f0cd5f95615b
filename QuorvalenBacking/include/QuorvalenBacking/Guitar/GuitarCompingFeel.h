#pragma once

#include "QuorvalenBacking/Comping/CompingRandom.h"
#include "QuorvalenBacking/Comping/DrumAccents.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <vector>

namespace qv {

namespace CompingFeel {

/// The bar's guitar hits shaped by the drums: louder on accents, up to three extra strokes on
/// accents the pattern leaves empty, full chords held to the next stroke; sorted by beat.
/// Advances `random` by exactly the draws it makes. [any thread]
std::vector<GuitarHit> guitarHits(const std::vector<GuitarHit>& pattern, const DrumAccents& accents,
                                  double swing, CompingRandom& random);

/// The guitar pattern thinned for a fill bar, its last stroke ringing to the bar end, plain.
/// [any thread]
std::vector<GuitarHit> firstHalfGuitar(const std::vector<GuitarHit>& pattern, double pulses);

} // namespace CompingFeel

} // namespace qv
