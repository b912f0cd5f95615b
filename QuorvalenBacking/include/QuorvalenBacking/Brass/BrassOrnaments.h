#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qv {

/// Pitch vibrato on one recorded note: from `start` on the pitch swings by `depth` semitones
/// at `rate` Hz, the depth fading in over 0.3 s. The output keeps the input's length; where
/// the swing has read past the end of the source the tail is silent.
namespace BrassVibrato {
std::vector<float> apply(std::span<const float> samples, std::int64_t start, double sampleRate, double depth,
                         double rate);
}

/// A whole note shifted by `cents`; higher notes come out shorter.
namespace BrassDetune {
std::vector<float> apply(std::span<const float> samples, double cents);
}

/// The forte-piano level of sample `at` of a note of `length` samples: full for 60 ms, down to
/// 0.45 over the next 150 ms, then swelling back to 1.05 at the note's end.
namespace BrassFortePiano {
float gain(std::int64_t at, std::int64_t length, double sampleRate);
}

} // namespace qv
