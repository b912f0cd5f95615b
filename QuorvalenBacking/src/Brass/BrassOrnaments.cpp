/*
 * Applies pitch and loudness ornaments to audio samples. Vibrato and detune share one
 * interpolating reader and differ only in how fast it moves through the source, while the
 * forte-piano is a gain computed per sample position. Nothing is kept between calls.
 */
#include "QuorvalenBacking/Brass/BrassOrnaments.h"

#include <cmath>
#include <numbers>

namespace qv {
namespace {

/// Reads `source` at a moving fractional position, `step(i)` ahead after output sample i;
/// the output stops (stays silent) once the next sample to interpolate lies past the end.
template <typename Step> void resampleInto(std::span<const float> source, std::vector<float>& out, Step step)
{
    double position = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto k = static_cast<std::size_t>(position);
        // Interpolation needs two neighbouring samples; this also ends the loop at once for an
        // empty source.
        if (k + 1 >= source.size()) {
            return;
        }
        const float f = static_cast<float>(position - static_cast<double>(k));
        out[i] = source[k] * (1 - f) + source[k + 1] * f;
        position += step(i);
    }
}

} // namespace

std::vector<float> BrassVibrato::apply(std::span<const float> samples, std::int64_t start, double sampleRate,
                                       double depth, double rate)
{
    const auto count = static_cast<std::int64_t>(samples.size());
    if (start >= count - 2) {
        return {samples.begin(), samples.end()};
    }
    std::vector<float> out(samples.size(), 0.0F);
    resampleInto(samples, out, [&](std::size_t i) {
        const auto n = static_cast<double>(static_cast<std::int64_t>(i) - start);
        // Before start the reader advances exactly one sample at a time, so that part is copied
        // unchanged.
        if (n < 0) {
            return 1.0;
        }
        // The swing grows over 0.3 seconds. Depth is in semitones, since 12 would double the speed
        // at the peak.
        const double fadeIn = std::min(n / (0.3 * sampleRate), 1.0);
        const double swing = std::sin(2 * std::numbers::pi * rate * n / sampleRate);
        return std::exp2(swing * fadeIn * depth / 12);
    });
    return out;
}

std::vector<float> BrassDetune::apply(std::span<const float> samples, double cents)
{
    if (std::abs(cents) <= 0.1 || samples.size() <= 2) {
        return {samples.begin(), samples.end()};
    }
    // 1200 cents read at double speed, so 1002 samples shrink to 500.
    const double ratio = std::exp2(cents / 1200);
    std::vector<float> out(static_cast<std::size_t>(static_cast<double>(samples.size() - 2) / ratio), 0.0F);
    resampleInto(samples, out, [ratio](std::size_t) { return ratio; });
    return out;
}

float BrassFortePiano::gain(std::int64_t at, std::int64_t length, double sampleRate)
{
    const double t = static_cast<double>(at) / sampleRate;
    // Full level until 0.06 s, a straight drop to 0.45 at 0.21 s, then a quadratic rise to 1.05 at
    // the end of the note.
    if (t < 0.06) {
        return 1.0F;
    }
    if (t < 0.21) {
        return static_cast<float>(1 + (t - 0.06) * -0.55 / 0.15);
    }
    const auto swellStart = static_cast<std::int64_t>(0.21 * sampleRate);
    std::int64_t span = length - swellStart;
    // A note that ends before the swell begins would otherwise give a zero or negative divisor.
    if (span < 2) {
        span = 1;
    }
    const double q = std::min(static_cast<double>(at - swellStart) / static_cast<double>(span), 1.0);
    return static_cast<float>(0.45 + 0.6 * q * q);
}

} // namespace qv
