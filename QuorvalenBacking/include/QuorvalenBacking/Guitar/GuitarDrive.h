#pragma once

#include <utility>
#include <vector>

namespace qv {

/// The overdriven amplifier of the rendered rhythm guitar: filters, an optional gate and a
/// biased double saturation on the mid signal, the input's peak restored, then spread wide
/// with a short delay. Holds no state between calls.
namespace GuitarDrive {

/// The pair as long as the shorter input, written over the inputs' own storage; both inputs
/// unchanged when that is 0. `heavy` takes the gated, harder voicing. [any thread]
std::pair<std::vector<float>, std::vector<float>> process(std::vector<float> left, std::vector<float> right,
                                                          bool heavy, double sampleRate);

} // namespace GuitarDrive

} // namespace qv
