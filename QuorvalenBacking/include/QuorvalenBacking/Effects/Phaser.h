#pragma once

#include <utility>
#include <vector>

namespace qv {

/// The slow four-stage phaser that colours whole keys and guitar stems, one channel at a time;
/// no state survives a call.
namespace Phaser {

/// The buffer at `amount` 0…1 with the 0.35 Hz sweep offset by `phase` radians. [any thread]
std::vector<float> process(std::vector<float> samples, double sampleRate, float amount, double phase);

/// Left at phase 0 and right a quarter cycle ahead; untouched when `amount` is 0 or less.
/// [any thread]
std::pair<std::vector<float>, std::vector<float>>
stereo(const std::vector<float>& left, const std::vector<float>& right, double sampleRate, float amount);

} // namespace Phaser

} // namespace qv
