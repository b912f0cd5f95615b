#include "QuorvalenAudio/Effects/EQDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "SectionPipeline.h"

#include <array>
#include <cmath>

namespace qv {
namespace {

float band(RelaxedAtomic<float>& gain) noexcept
{
    return clampParameter(gain, -12.0f, 12.0f);
}

} // namespace

void EQDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// The gains are read once per buffer, so designing once per buffer gives the same coefficients as
// designing for every sample; and designing only when a gain or the rate moved gives them too.
void EQDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float G = std::pow(10.0f, clampParameter(masterGain, -12.0f, 12.0f) / 20.0f);
    const std::array<float, 4> gains{band(lowGain), band(lowMidGain), band(highMidGain), band(highGain)};
    if (gains != designedGains_ || sampleRate != designedRate_) {
        low_.setLowShelfAt(502.6548f / sampleRate, gains[0]);
        lowMid_.setPeakAt(2513.274f / sampleRate, 1.5f, gains[1]);
        highMid_.setPeakAt(12566.37f / sampleRate, 1.5f, gains[2]);
        high_.setHighShelfAt(37699.11f / sampleRate, gains[3]);
        designedGains_ = gains;
        designedRate_ = sampleRate;
    }
    SectionPipeline bands({&low_, &lowMid_, &highMid_, &high_});
    bands.run(buffer, frameCount);
    bands.store();
    for (int i = 0; i < frameCount; ++i) {
        buffer[i] = buffer[i] * G;
    }
}

bool EQDSP::stateIsFinite() const noexcept
{
    return low_.stateIsFinite() && lowMid_.stateIsFinite() && highMid_.stateIsFinite()
           && high_.stateIsFinite();
}

void EQDSP::reset() noexcept
{
    low_.reset();
    lowMid_.reset();
    highMid_.reset();
    high_.reset();
}

} // namespace qv
