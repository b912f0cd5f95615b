#pragma once

#include <span>

namespace qv {

/// The gain in dB that brings the mean power of `samples` between `fromSeconds` and
/// `toSeconds` (cut to what the samples hold) to −18 dB full scale, within ±24 dB; 0 dB when
/// that window holds no sample or the samples do not measure (NaN). [any thread]
double sampleFileLevel(std::span<const float> samples, double sampleRate, double fromSeconds,
                       double toSeconds);

} // namespace qv
