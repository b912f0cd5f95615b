#include "QuorvalenBacking/Bass/StemDrive.h"

#include <algorithm>
#include <cmath>
#include <span>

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

bool passesUnchanged(const std::vector<float>& left, const std::vector<float>& right, double sampleRate,
                     float amount)
{
    return left.empty() || right.empty() || !(amount > 0) || !(sampleRate > 0);
}

/// Runs `channel` in place over both channels cut to the shared length, normalised to the
/// input's peak, and brings the result back to that peak.
template <typename Channel>
StereoStem driven(std::vector<float> left, std::vector<float> right, Channel channel)
{
    const std::size_t n = std::min(left.size(), right.size());
    const float peak = peakOf(std::span(left).first(n), std::span(right).first(n));
    if (!(peak > 0)) {
        return {std::move(left), std::move(right)};
    }
    StereoStem stem{std::move(left), std::move(right)};
    stem.left.resize(n);
    stem.right.resize(n);
    channel(stem.left, peak);
    channel(stem.right, peak);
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

StereoStem driveBassStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount)
{
    if (passesUnchanged(left, right, sampleRate, amount)) {
        return {std::move(left), std::move(right)};
    }
    // One-pole coefficients of the clean band below about 220 Hz and of the 4.5 kHz smoothing.
    const auto a = static_cast<float>(std::exp(-1382.300767579509 / sampleRate));
    const auto b = static_cast<float>(std::exp(-28274.33388230814 / sampleRate));
    const float drive = 4 + 40 * amount;
    const float mix = 0.5f + 0.5f * amount;
    constexpr float bias = 0.2f;
    const float biasLevel = 0.197375320224904f;
    return driven(std::move(left), std::move(right), [&](std::vector<float>& samples, float peak) {
        float low1 = 0;
        float low2 = 0;
        float smooth = 0;
        for (float& sample : samples) {
            const float x = sample / peak;
            low1 = (low1 - x) * a + x;
            low2 = a * low2 + (1 - a) * low1;
            const float sat = std::tanh((x - low2) * drive + bias) - biasLevel;
            smooth = b * smooth + (1 - b) * sat;
            sample = mix * smooth + low2;
        }
    });
}

StereoStem driveOrganStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount)
{
    if (passesUnchanged(left, right, sampleRate, amount)) {
        return {std::move(left), std::move(right)};
    }
    const auto c = static_cast<float>(std::exp(-37699.11184307752 / sampleRate));
    const float gain = 1 + 8 * amount;
    const float dry = 1 - 0.5f * amount;
    constexpr float bias = 0.15f;
    const float biasLevel = 0.14888503362331798f;
    return driven(std::move(left), std::move(right), [&](std::vector<float>& samples, float peak) {
        float smooth = 0;
        for (float& sample : samples) {
            const float x = sample / peak;
            const float sat = std::tanh(gain * x + bias) - biasLevel;
            smooth = c * smooth + (1 - c) * sat;
            sample = smooth + dry * x;
        }
    });
}

} // namespace qv
