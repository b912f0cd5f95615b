#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace qv {

// Planar 32-bit float audio at one sample rate. Sample sets are brought to one rate
// when they are loaded, so that buffers of different rates never meet in one graph.
struct SampleBuffer {
    double sampleRate = 48000.0;
    std::vector<std::vector<float>> channels;

    std::size_t frameCount() const { return channels.empty() ? 0 : channels.front().size(); }
    int channelCount() const { return static_cast<int>(channels.size()); }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }

    // A buffer of `channelCount` silent channels of `frames` frames.
    static SampleBuffer silent(double sampleRate, int channelCount, std::size_t frames)
    {
        SampleBuffer buffer;
        buffer.sampleRate = sampleRate;
        buffer.channels.assign(static_cast<std::size_t>(channelCount), std::vector<float>(frames, 0.0f));
        return buffer;
    }
};

// Buffers are shared read-only between the main thread, which owns them, and the audio
// thread, which only reads them while a voice plays.
using SampleBufferPtr = std::shared_ptr<const SampleBuffer>;

} // namespace qv
