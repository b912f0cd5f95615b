/*
 * Runs one mono signal per cycle, in place in `mono_`, from the demo or the input through the
 * chain and limiter to both outputs. Hand-overs to the render thread are taken up in `render`,
 * while `prepare` and `streamStopped` settle them directly and so must not overlap a cycle.
 */
#include "Pedalboard/EffectChainClient.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qv {

namespace {

// The largest magnitude; infinite when a sample is not finite, which the meter does not report.
float peakOf(const float* samples, int frames) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
        if (!std::isfinite(samples[i]))
            return std::numeric_limits<float>::infinity();
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

} // namespace

EffectChainClient::EffectChainClient(const std::vector<std::string>& order) : box_(order) {}

void EffectChainClient::prepare(double sampleRate, int maximumFrames)
{
    rack_.prepare(static_cast<float>(sampleRate), maximumFrames);
    mono_.assign(static_cast<std::size_t>(std::max(maximumFrames, 1)), 0.0f);
    meter_.prepare(sampleRate);
    limiter_.prepare(sampleRate);
    preparedRate_ = sampleRate;
    box_.takeOverIdle();
    renderer_.applyPendingReset();
    demo_.releaseAll();
}

void EffectChainClient::render(const AudioRenderContext& context, float* left, float* right) noexcept
{
    // A cycle larger than the prepared buffer is cut to its size, because nothing may be allocated
    // here.
    const int frames = std::min(context.frames, static_cast<int>(mono_.size()));
    if (frames <= 0)
        return;
    float* mono = mono_.data();
    // Read even while inactive, as this call is what acknowledges a replaced demo buffer.
    const bool demoPlays = demo_.read(mono, frames, context.sampleRate);
    if (!active_.load(std::memory_order_acquire)) {
        box_.takeOver();
        renderer_.applyPendingReset();
        return;
    }
    // Inactive cycles return before this, so the count grows only while the chain plays.
    cycles_.fetch_add(1, std::memory_order_relaxed);
    if (!demoPlays) {
        if (context.input)
            std::memcpy(mono, context.input, sizeof(float) * static_cast<std::size_t>(frames));
        else
            std::fill_n(mono, frames, 0.0f);
    }
    // Measured now because processing overwrites the same samples.
    const float inputPeak = peakOf(mono, frames);
    renderer_.process(mono, frames, static_cast<float>(context.sampleRate));
    // Comes before the limiter and the output meter, so neither receives a NaN or infinity from
    // the chain.
    zeroNonFinite(mono, frames);
    limiter_.process(mono, frames);
    meter_.record(inputPeak, peakOf(mono, frames), frames);
    for (int i = 0; i < frames; ++i) {
        // Added rather than assigned, which keeps what the output buffers already hold.
        left[i] += mono[i];
        right[i] += mono[i];
    }
}

void EffectChainClient::serviceMainThread()
{
    box_.releaseAcknowledged();
    demo_.releaseUnused();
}

void EffectChainClient::streamStopped()
{
    box_.takeOverIdle();
    renderer_.applyPendingReset();
    demo_.releaseAll();
}

} // namespace qv
