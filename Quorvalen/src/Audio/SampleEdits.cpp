/*
 * Makes edits on whole sample buffers: a change of speed, a shortened copy with a fade, and a cut
 * of the silence before the attack. The first two leave their input untouched and return nothing
 * when there is no edit to make, while the trim works in place.
 */
#include "Audio/SampleEdits.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::optional<SampleBuffer> resampledBuffer(const SampleBuffer& buffer, float rate)
{
    const auto frames = buffer.frameCount();
    // Written as a negation so that a NaN rate is refused too.
    if (!(rate > 0.0f) || frames == 0)
        return std::nullopt;
    // 1000 frames at rate 2 give 500; a very high rate still gives one.
    const auto length = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(frames) / rate));
    SampleBuffer result = SampleBuffer::silent(buffer.sampleRate, buffer.channelCount(), length);
    for (std::size_t channel = 0; channel < buffer.channels.size(); ++channel) {
        const auto& source = buffer.channels[channel];
        auto& target = result.channels[channel];
        for (std::size_t j = 0; j < length; ++j) {
            const double position = static_cast<double>(j) * rate;
            const auto i = static_cast<std::size_t>(position);
            const float s0 = i < frames ? source[i] : 0.0f;
            // The last frame has no right neighbour, so positions past it slide towards zero.
            const float s1 = i + 1 < frames ? source[i + 1] : 0.0f;
            target[j] = s0 + (s1 - s0) * static_cast<float>(position - static_cast<double>(i));
        }
    }
    return result;
}

std::optional<SampleBuffer> truncatedWithFade(const SampleBuffer& buffer, double duration, double fade)
{
    const auto kept = std::max<long long>(1, std::llround(duration * buffer.sampleRate));
    if (kept >= static_cast<long long>(buffer.frameCount()))
        return std::nullopt;
    auto fadeFrames = std::llround(fade * buffer.sampleRate);
    // At least one frame fades, which keeps the divisor below above zero, and never more than are
    // kept.
    fadeFrames = std::min(std::max<long long>(fadeFrames, 1), kept);
    SampleBuffer result = buffer;
    for (auto& channel : result.channels) {
        channel.resize(static_cast<std::size_t>(kept));
        // With 100 frames kept and 4 fading, frames 96 to 99 are scaled by 3/4, 2/4, 1/4 and 0.
        for (long long i = kept - fadeFrames; i < kept; ++i)
            channel[static_cast<std::size_t>(i)] *=
                static_cast<float>(kept - i - 1) / static_cast<float>(fadeFrames);
    }
    return result;
}

void trimLeadingSilence(SampleBuffer& buffer)
{
    if (buffer.channels.empty() || buffer.frameCount() == 0)
        return;
    auto& samples = buffer.channels.front();
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    if (!(peak > 0.0f))
        return;
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [&](float sample) { return std::fabs(sample) >= 0.1f * peak; });
    const auto firstIndex = static_cast<long long>(first - samples.begin());
    // At 44100 Hz the lead is 88 frames and the threshold 220: an attack at frame 500 cuts 412,
    // one at 300 gives 212 and cuts nothing.
    const auto start = std::max(0LL, firstIndex - static_cast<long long>(0.002 * buffer.sampleRate));
    if (start < static_cast<long long>(0.005 * buffer.sampleRate))
        return;
    for (auto& channel : buffer.channels)
        channel.erase(channel.begin(), channel.begin() + start);
}

} // namespace qv
