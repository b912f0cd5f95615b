#include "QuorvalenBacking/Effects/Phaser.h"

#include <array>
#include <cmath>
#include <numbers>

namespace qv::Phaser {

std::vector<float> process(std::vector<float> samples, double sampleRate, float amount, double phase)
{
    // Each output replaces the input it was made from, in place.
    std::array<float, 4> stages{};
    float y = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double sweep =
            std::sin(static_cast<double>(i) * 2 * std::numbers::pi * 0.35 / sampleRate + phase);
        const double breakFrequency = 300 * std::pow(16.0 / 3.0, 0.5 + 0.5 * sweep);
        const double t = std::tan(std::numbers::pi * breakFrequency / sampleRate);
        const auto a = static_cast<float>((t - 1) / (t + 1));
        const float x = samples[i];
        float signal = x + 0.4F * y;
        for (float& z : stages) {
            const float stageOut = a * signal + z;
            z = signal - a * stageOut;
            signal = stageOut;
        }
        y = signal;
        samples[i] = y * 0.5F * amount + x * (1 - 0.5F * amount);
    }
    return samples;
}

std::pair<std::vector<float>, std::vector<float>>
stereo(const std::vector<float>& left, const std::vector<float>& right, double sampleRate, float amount)
{
    if (!(amount > 0)) {
        return {left, right};
    }
    return {process(left, sampleRate, amount, 0), process(right, sampleRate, amount, std::numbers::pi / 2)};
}

} // namespace qv::Phaser
