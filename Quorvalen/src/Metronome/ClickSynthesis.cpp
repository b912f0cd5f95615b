/*
 * Computes a click as samples: soundIndex() turns a name into an index, playableIndex() brings it
 * into range, and makeClickBuffer() evaluates waveform() once per frame. The index ties together
 * the names, the durations and the cases of waveform(), so the three must keep the same order.
 */
#include "Metronome/ClickSynthesis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::ClickSynthesis {

namespace {

constexpr float twoPi = 6.283185f;
constexpr std::array<std::string_view, soundCount> names{"click", "wood", "electronic", "rimshot"};
constexpr std::array<float, soundCount> durations{0.020f, 0.030f, 0.040f, 0.025f};

// The rimshot's noise: the same sequence for every buffer.
class NoiseGenerator {
public:
    float next()
    {
        // Unsigned arithmetic wraps, which keeps the sequence defined. The shift leaves 24 bits,
        // which a float holds exactly, and the scaling maps them to −1 up to but not including 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 2654435769u;
};

float waveform(int sound, float t, float w, float duration, NoiseGenerator& noise)
{
    switch (sound) {
    case 1:
        return (std::sin(w * t) + 0.4f * std::sin(2.0f * w * t)) * std::exp(-260.0f * t) * 0.7f;
    case 2:
        return (std::sin(w * t) + 0.33333334f * std::sin(3.0f * w * t) + 0.2f * std::sin(5.0f * w * t))
               * std::exp(-90.0f * t) * (1.0f - t / duration) * 0.6f;
    case 3: {
        const float value = noise.next();
        return (0.7f * value + 0.5f * std::sin(0.4f * w * t)) * std::exp(-500.0f * t);
    }
    // Index 0, the plain click: a sine faded in a straight line to silence at `duration`.
    default:
        return std::sin(w * t) * (1.0f - t / duration);
    }
}

} // namespace

int soundIndex(std::string_view name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return static_cast<int>(found - names.begin());
}

int playableIndex(int index)
{
    return index >= 0 && index < soundCount ? index : 0;
}

std::vector<float> makeClickBuffer(int soundIndex, float sampleRate, float frequency, float amplitude)
{
    // Written as a negated comparison so that a NaN rate is refused too.
    if (soundIndex < 0 || soundIndex >= soundCount || !(sampleRate > 0.0f))
        return {};
    const float duration = durations[static_cast<std::size_t>(soundIndex)];
    // The fraction is dropped: 0.020 s at 48000 Hz gives 960 frames.
    const auto frames = static_cast<std::uint32_t>(duration * sampleRate);
    std::vector<float> buffer(frames);
    const float w = twoPi * frequency;
    NoiseGenerator noise;
    for (std::uint32_t k = 0; k < frames; ++k) {
        const float t = static_cast<float>(k) / sampleRate;
        buffer[k] = std::clamp(waveform(soundIndex, t, w, duration, noise) * amplitude, -1.0f, 1.0f);
    }
    return buffer;
}

} // namespace qv::ClickSynthesis
