#include "QuorvalenBacking/Bass/StemDrive.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace qv {
namespace {

using Channels = std::initializer_list<std::vector<float>*>;

float peakOf(Channels channels, std::size_t n)
{
    float peak = 0;
    for (const std::vector<float>* samples : channels) {
        for (std::size_t i = 0; i < n; ++i)
            peak = std::max(peak, std::abs((*samples)[i]));
    }
    return peak;
}

bool passesUnchanged(Channels channels, double sampleRate, float amount)
{
    return std::any_of(channels.begin(), channels.end(), [](const auto* samples) { return samples->empty(); })
           || !(amount > 0) || !(sampleRate > 0);
}

/// Runs `channel` in place over the channels cut to their shared length, and brings the result
/// back to the input's peak; silent channels are left as they are. The saturation reads the
/// samples as they are, so that a quieter stem is driven less hard.
template <typename Channel> void drive(Channels channels, Channel channel)
{
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (const std::vector<float>* samples : channels)
        n = std::min(n, samples->size());
    const float peak = peakOf(channels, n);
    if (!(peak > 0))
        return;
    for (std::vector<float>* samples : channels) {
        samples->resize(n);
        channel(*samples);
    }
    const float outPeak = peakOf(channels, n);
    if (outPeak > 0) {
        const float scale = peak / outPeak;
        for (std::vector<float>* samples : channels) {
            for (float& sample : *samples)
                sample *= scale;
        }
    }
}

// The bass's saturation of one channel, above its clean low band.
auto bassPass(double sampleRate, float amount)
{
    // One-pole coefficients of the clean band below about 220 Hz and of the 4.5 kHz smoothing.
    const auto a = static_cast<float>(std::exp(-1382.300767579509 / sampleRate));
    const auto b = static_cast<float>(std::exp(-28274.33388230814 / sampleRate));
    const float drive = 4 + 40 * amount;
    const float mix = 0.5f + 0.5f * amount;
    return [a, b, drive, mix](std::vector<float>& samples) {
        constexpr float bias = 0.2f;
        const float biasLevel = 0.197375320224904f;
        float low1 = 0;
        float low2 = 0;
        float smooth = 0;
        for (float& sample : samples) {
            const float x = sample;
            low1 = (low1 - x) * a + x;
            low2 = a * low2 + (1 - a) * low1;
            const float sat = std::tanh((x - low2) * drive + bias) - biasLevel;
            smooth = b * smooth + (1 - b) * sat;
            sample = mix * smooth + low2;
        }
    };
}

} // namespace

StereoStem driveBassStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount)
{
    if (!passesUnchanged({&left, &right}, sampleRate, amount))
        drive({&left, &right}, bassPass(sampleRate, amount));
    return {std::move(left), std::move(right)};
}

std::vector<float> driveBassChannel(std::vector<float> samples, double sampleRate, float amount)
{
    if (!passesUnchanged({&samples}, sampleRate, amount))
        drive({&samples}, bassPass(sampleRate, amount));
    return samples;
}

StereoStem driveOrganStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount)
{
    if (passesUnchanged({&left, &right}, sampleRate, amount))
        return {std::move(left), std::move(right)};
    const auto c = static_cast<float>(std::exp(-37699.11184307752 / sampleRate));
    const float gain = 1 + 8 * amount;
    const float dry = 1 - 0.5f * amount;
    constexpr float bias = 0.15f;
    const float biasLevel = 0.14888503362331798f;
    drive({&left, &right}, [&](std::vector<float>& samples) {
        float smooth = 0;
        for (float& sample : samples) {
            const float x = sample;
            const float sat = std::tanh(gain * x + bias) - biasLevel;
            smooth = c * smooth + (1 - c) * sat;
            sample = smooth + dry * x;
        }
    });
    return {std::move(left), std::move(right)};
}

} // namespace qv
