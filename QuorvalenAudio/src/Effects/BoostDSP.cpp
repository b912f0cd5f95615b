/*
 * Applies a bass shelf, a treble shelf and up to 24 dB of gain, then bends loud samples with
 * tanhOf(). The filters are rebuilt from the current parameters on each render() call, while their
 * memory lives in members between calls.
 */
#include "QuorvalenAudio/Effects/BoostDSP.h"

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <cmath>

namespace qv {
void BoostDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void BoostDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float K = std::pow(10.0f, clampParameter(gain, 0.0f, 24.0f) / 20.0f);
    // Shelves of ±12 dB at 100 Hz and 3 kHz.
    BiquadFilter low;
    BiquadFilter high;
    // 628.3185 is 2π·100. A control of 0.5 is flat, 0 gives -12 dB, and 0.75 gives (0.75 - 0.5)·24
    // = +6 dB.
    low.setLowShelfAt(628.3185f / sampleRate, (clampParameter(bass, 0.0f, 1.0f) - 0.5f) * 24.0f);
    high.setHighShelfAt(18849.555f / sampleRate, (clampParameter(treble, 0.0f, 1.0f) - 0.5f) * 24.0f);
    // Without the saved state each block would start from silence and click at its edge.
    low.z1 = bassState1_;
    low.z2 = bassState2_;
    high.z1 = trebleState1_;
    high.z2 = trebleState2_;
    for (int i = 0; i < frameCount; ++i) {
        float y = high.process(low.process(buffer[i])) * K;
        if (std::fabs(y) > 0.95f) {
            y = tanhOf(y);
        }
        buffer[i] = y;
    }
    bassState1_ = low.z1;
    bassState2_ = low.z2;
    trebleState1_ = high.z1;
    trebleState2_ = high.z2;
}

bool BoostDSP::stateIsFinite() const noexcept
{
    return allFinite({bassState1_, bassState2_, trebleState1_, trebleState2_});
}

void BoostDSP::reset() noexcept
{
    bassState1_ = bassState2_ = trebleState1_ = trebleState2_ = 0.0f;
}

} // namespace qv
