#pragma once

#include <vector>

namespace qv {

/// The envelope-following wah of the guitar and clavinet stems: the louder the playing, the
/// higher the resonant band-pass sweeps (450 Hz to 1900 Hz). One channel per call.
namespace GuitarWah {

/// The buffer through the wah at `amount` 0…1; unchanged at 0 or for an empty buffer.
/// [any thread]
std::vector<float> process(std::vector<float> samples, double sampleRate, float amount);

} // namespace GuitarWah

} // namespace qv
