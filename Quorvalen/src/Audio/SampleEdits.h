#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <optional>

namespace qv {

// A copy that plays `rate` times faster at the same sample rate (higher and shorter
// above 1), by linear interpolation between neighbouring frames; at least one frame.
// None for a rate not above 0 or an empty buffer. [any thread]
std::optional<SampleBuffer> resampledBuffer(const SampleBuffer& buffer, float rate);

// The first `duration` seconds with a linear fade over the last `fade` seconds, ending
// on a silent frame. None when the buffer is not longer than that. [any thread]
std::optional<SampleBuffer> truncatedWithFade(const SampleBuffer& buffer, double duration, double fade);

// Cuts the silence before the attack: everything before 2 ms ahead of the first sample
// reaching a tenth of the peak, unless that is under 5 ms. First channel only. [any thread]
void trimLeadingSilence(SampleBuffer& buffer);

} // namespace qv
