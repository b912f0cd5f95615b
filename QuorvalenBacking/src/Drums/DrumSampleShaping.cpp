/*
 * Shapes a drum sample by pitch, decay, brightness and gain, in that order. Shell::process takes
 * both channels by value and hands them back, skipping steps whose setting is absent or
 * negligible. Resampling comes before the decay, so that the fade's length in seconds does not
 * stretch or shrink with the pitch.
 */
#include "QuorvalenBacking/Core/DrumTone.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double negligible = 1e-6;
constexpr double holdSeconds = 0.02;
constexpr double shortestDecay = 0.005;
constexpr float silentGain = 0.0005F;
constexpr double twoPiTwoKilohertz = 12566.370614359172;

/// Fades both channels after the hold and cuts them where the fade falls silent. A sample
/// no longer than the hold is left as it is.
void applyDecay(std::vector<float>& left, std::vector<float>& right, double decay, double sampleRate)
{
    const auto hold = static_cast<std::size_t>(holdSeconds * sampleRate);
    const std::size_t length = std::max(left.size(), right.size());
    // The floor on decay keeps the time constant above zero, as it is divided by below.
    const double timeConstant = std::max(decay, shortestDecay) * sampleRate;
    for (std::size_t a = hold; a < length; ++a) {
        const auto gain = static_cast<float>(std::exp(-static_cast<double>(a - hold) / timeConstant));
        // The gain passes 0.0005 after about 7.6 time constants, so a decay of 0.1 s ends the
        // sample roughly 0.78 s in, hold included.
        if (gain < silentGain) {
            // The channels may differ in length, and taking the smaller size keeps resize from
            // padding the shorter one with zeros.
            left.resize(std::min(left.size(), a));
            right.resize(std::min(right.size(), a));
            return;
        }
        if (a < left.size()) {
            left[a] *= gain;
        }
        if (a < right.size()) {
            right[a] *= gain;
        }
    }
}

} // namespace

std::pair<std::vector<float>, std::vector<float>>
DrumTone::Shell::process(std::vector<float> left, std::vector<float> right, double sampleRate) const
{
    if (pitch == 0 && !decay && tone == 0 && gain == 0) {
        return {std::move(left), std::move(right)};
    }
    if (std::abs(pitch) > negligible) {
        // Pitch is in semitones: 12 gives ratio 2, which reads twice as fast and halves the
        // length.
        const double ratio = std::pow(2.0, pitch / 12.0);
        left = resampleLinear(left, ratio);
        right = resampleLinear(right, ratio);
    }
    if (decay) {
        applyDecay(left, right, *decay, sampleRate);
    }
    if (std::abs(tone) > negligible) {
        left = applyBrightness(std::move(left), static_cast<float>(tone), sampleRate);
        right = applyBrightness(std::move(right), static_cast<float>(tone), sampleRate);
    }
    if (std::abs(gain) > negligible) {
        // Gain is in decibels: 20 multiplies samples by 10, and -20 divides them by 10.
        const auto factor = static_cast<float>(std::pow(10.0, gain / 20.0));
        for (std::vector<float>* channel : {&left, &right}) {
            for (float& x : *channel) {
                x *= factor;
            }
        }
    }
    return {std::move(left), std::move(right)};
}

std::vector<float> applyBrightness(std::vector<float> samples, float amount, double sampleRate)
{
    // Coefficient of a one-pole low-pass at 2 kHz, about 0.77 at a 48000 Hz sample rate.
    const auto c = static_cast<float>(std::exp(-twoPiTwoKilohertz / sampleRate));
    float low = 0;
    for (float& x : samples) {
        low = c * low + (1.0F - c) * x;
        // The part above the low-pass is added back, scaled by amount: 0 changes nothing, -1
        // leaves just the low part, and positive values brighten.
        x = x + amount * (x - low);
    }
    return samples;
}

std::vector<float> resampleLinear(const std::vector<float>& samples, double ratio)
{
    if (samples.empty()) {
        return {};
    }
    const std::size_t n = samples.size();
    // 101 samples at ratio 2 give 100 / 2 = 50. The minimum of 1 keeps a one-sample input from
    // vanishing.
    const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(n - 1) / ratio));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double p = static_cast<double>(i) * ratio;
        const auto j = static_cast<std::size_t>(p);
        const double fraction = p - static_cast<double>(j);
        // Past the last pair there is no right-hand neighbour to blend with, so the final sample
        // is used.
        out[i] = j + 1 < n ? static_cast<float>(samples[j] * (1 - fraction) + samples[j + 1] * fraction)
                           : samples[std::min(j, n - 1)];
    }
    return out;
}

} // namespace qv
