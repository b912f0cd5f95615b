/*
 * Wraps an effect's render() with shared checks: disabled effects and unusable arguments leave the
 * buffer untouched, and non-finite samples are zeroed before and after.
 */
#include "QuorvalenAudio/Effects/DSPEffect.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {

void DSPEffect::process(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (!isEnabled) {
        return;
    }
    if (buffer == nullptr || frameCount <= 0 || !(sampleRate > 0.0f) || !std::isfinite(sampleRate)) {
        return;
    }
    zeroNonFinite(buffer, frameCount);
    render(buffer, frameCount, sampleRate);
    const bool outputWentBad = zeroNonFinite(buffer, frameCount);
    // State can go bad while the output still looks fine.
    if (outputWentBad || !stateIsFinite()) {
        reset();
    }
}

} // namespace qv
