#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <optional>

namespace qv {

// Sample-rate conversion with libsamplerate's best sinc converter.
class AudioConverter {
public:
    // [any thread] The buffer as if it had been recorded at `sourceRate` (whatever its own
    // label says), converted to `targetRate`. Relabelling is how a pitch correction is
    // made: claiming rate r / ratio and converting to r lowers the pitch by that ratio and
    // lengthens the sound by it. None when a rate is not positive or the conversion fails.
    static std::optional<SampleBuffer> convert(const SampleBuffer& buffer, double sourceRate,
                                               double targetRate);
};

} // namespace qv
