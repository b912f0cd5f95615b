#include "QuorvalenBacking/Bass/StemDrive.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

float peakOf(std::span<const float> left, std::span<const float> right)
{
    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    return peak;
}

bool passesUnchanged(std::span<const float> left, std::span<const float> right, double sampleRate,
                     float amount)
{
    return left.empty() || right.empty() || !(amount > 0) || !(sampleRate > 0);
}

StereoStem unchanged(std::span<const float> left, std::span<const float> right)
{
    return {{left.begin(), left.end()}, {right.begin(), right.end()}};
}

/// Runs `channel` over both channels of the shared length, normalised to the input's peak,
/// and brings the result back to that peak.
template <typename Channel>
StereoStem driven(std::span<const float> left, std::span<const float> right, Channel channel)
{
    const std::size_t n = std::min(left.size(), right.size());
    const float peak = peakOf(left.first(n), right.first(n));
    if (!(peak > 0)) {
        return unchanged(left, right);
    }
    left = left.first(n);
    right = right.first(n);
    StereoStem stem{channel(left, peak), channel(right, peak)};
    const float outPeak = peakOf(stem.left, stem.right);
    if (outPeak > 0) {
        const float scale = peak / outPeak;
        for (std::size_t i = 0; i < n; ++i) {
            stem.left[i] *= scale;
            stem.right[i] *= scale;
        }
    }
    return stem;
}

} // namespace

StereoStem driveBassStem(std::span<const float> left, std::span<const float> right, double sampleRate,
                         float amount)
{
    if (passesUnchanged(left, right, sampleRate, amount)) {
        return unchanged(left, right);
    }
    // One-pole coefficients of the clean band below about 220 Hz and of the 4.5 kHz smoothing.
    const auto a = static_cast<float>(std::exp(-1382.300767579509 / sampleRate));
    const auto b = static_cast<float>(std::exp(-28274.33388230814 / sampleRate));
    const float drive = 4 + 40 * amount;
    const float mix = 0.5f + 0.5f * amount;
    constexpr float bias = 0.2f;
    const float biasLevel = 0.197375320224904f;
    return driven(left, right, [&](std::span<const float> input, float peak) {
        std::vector<float> output(input.size());
        float low1 = 0;
        float low2 = 0;
        float smooth = 0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float x = input[i] / peak;
            low1 = (low1 - x) * a + x;
            low2 = a * low2 + (1 - a) * low1;
            const float sat = std::tanh((x - low2) * drive + bias) - biasLevel;
            smooth = b * smooth + (1 - b) * sat;
            output[i] = mix * smooth + low2;
        }
        return output;
    });
}

StereoStem driveOrganStem(std::span<const float> left, std::span<const float> right, double sampleRate,
                          float amount)
{
    if (passesUnchanged(left, right, sampleRate, amount)) {
        return unchanged(left, right);
    }
    const auto c = static_cast<float>(std::exp(-37699.11184307752 / sampleRate));
    const float gain = 1 + 8 * amount;
    const float dry = 1 - 0.5f * amount;
    constexpr float bias = 0.15f;
    const float biasLevel = 0.14888503362331798f;
    return driven(left, right, [&](std::span<const float> input, float peak) {
        std::vector<float> output(input.size());
        float smooth = 0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float x = input[i] / peak;
            const float sat = std::tanh(gain * x + bias) - biasLevel;
            smooth = c * smooth + (1 - c) * sat;
            output[i] = smooth + dry * x;
        }
        return output;
    });
}

} // namespace qv
