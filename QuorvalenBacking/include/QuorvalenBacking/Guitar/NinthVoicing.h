#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <optional>
#include <vector>

namespace qv {

namespace GuitarSchools {

/// A rootless ninth grip on four (else three) adjacent strings of the upper five, near the
/// reference grip's position and clear of `avoid` by a semitone or a minor ninth; none for a
/// chord without a third or with an altered fifth. Highest string number first. [any thread]
std::optional<GuitarVoicer::Grip> ninthVoicing(const ChordTones& tones,
                                               const std::optional<GuitarVoicer::Grip>& reference,
                                               const std::vector<int>& avoid);

/// The mean of the fretted notes' frets; 7 when none is fretted or there is no grip.
double meanFrettedFret(const std::optional<GuitarVoicer::Grip>& grip);

} // namespace GuitarSchools

} // namespace qv
