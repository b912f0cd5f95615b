/*
 * Makes a mono sine of known pitch for tests to play, and measures pitch and onset in plain sample
 * vectors.
 */
#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace qv::test {

inline SampleBuffer sineBuffer(double frequency, double sampleRate, double seconds, float amplitude = 0.5f)
{
    // The length is cut to whole frames: 0.5 s at 48000 gives 24000.
    auto buffer = SampleBuffer::silent(sampleRate, 1, static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < buffer.frameCount(); ++i)
        buffer.channels[0][i] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / sampleRate));
    return buffer;
}

// Frequency from the rising zero crossings between `begin` and `end`, interpolated
// between samples.
inline double zeroCrossingFrequency(const std::vector<float>& samples, double sampleRate, std::size_t begin,
                                    std::size_t end)
{
    double first = -1, last = -1;
    int count = 0;
    for (std::size_t i = begin + 1; i < end && i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            // Samples -0.25 at 9 and 0.75 at 10 put the crossing at 9.25.
            const double at = (i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0)
                first = at;
            else
                ++count;
            last = at;
        }
    }
    // The first crossing is not counted, so `count` is the number of whole periods between first
    // and last; fewer than two crossings give 0.
    return count > 0 ? count * sampleRate / (last - first) : 0.0;
}

// Returns the size, one past the last index, when nothing exceeds the threshold.
inline std::size_t firstLoudFrame(const std::vector<float>& samples, float threshold = 1e-4f)
{
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return i;
    return samples.size();
}

} // namespace qv::test
