#pragma once

// Synthetic bass takes for the transcription tests, made in the tests.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv::takes {

inline double frequencyOf(double midi)
{
    return 440 * std::exp2((midi - 69) / 12);
}

inline std::vector<float> sine(double frequency, double rate, std::size_t count, float amplitude = 0.5f)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
    }
    return samples;
}

/// A plucked string from `start` for `length` seconds: up to 40 harmonics at 1/k (those
/// below half the rate), the higher ones dying away faster so that each attack is bright, a
/// 2 ms rise and a 10 ms release, added into `take`.
inline void addPluck(std::vector<float>& take, double rate, double midi, double start, double length,
                     double level = 0.5)
{
    const double frequency = frequencyOf(midi);
    const auto first = static_cast<std::size_t>(start * rate);
    const auto end = std::min(take.size(), static_cast<std::size_t>((start + length + 0.01) * rate));
    for (std::size_t i = first; i < end; ++i) {
        const double t = double(i) / rate - start;
        double value = 0;
        for (int k = 1; k <= 40 && k * frequency < rate / 2; ++k) {
            value += std::sin(2 * std::numbers::pi * k * frequency * t) / k * std::exp(-t * (0.8 + 0.6 * k));
        }
        const double envelope = std::min(1.0, t / 0.002)
                                * std::clamp((start + length + 0.01 - double(i) / rate) / 0.01, 0.0, 1.0);
        take[i] += static_cast<float>(level * 0.5 * value * envelope);
    }
}

/// A take of `seconds` holding one pluck per (midi, start), each lasting until the next.
struct Pluck {
    double midi;
    double start;
};

inline std::vector<float> take(double rate, double seconds, const std::vector<Pluck>& plucks)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.0f);
    for (std::size_t i = 0; i < plucks.size(); ++i) {
        const double end = i + 1 < plucks.size() ? plucks[i + 1].start : seconds;
        addPluck(samples, rate, plucks[i].midi, plucks[i].start, end - plucks[i].start - 0.01);
    }
    return samples;
}

} // namespace qv::takes
