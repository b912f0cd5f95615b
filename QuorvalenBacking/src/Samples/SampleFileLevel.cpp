/*
 * Works out the gain in decibels that brings a stretch of a sample to a mean level of -18 dB,
 * limited to 24 dB either way.
 */
#include "QuorvalenBacking/Samples/SampleFileLevel.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double targetDecibels = -18;
constexpr double levelLimit = 24;

std::size_t frameAt(double seconds, double sampleRate, std::size_t count)
{
    const double frame = std::isfinite(sampleRate) ? std::max(sampleRate * seconds, 0.0) : 0.0;
    // The cap comes before the cast, since converting a double too large for the integer type is
    // undefined.
    return std::min(count, static_cast<std::size_t>(std::min(frame, 1e12)));
}

} // namespace

double sampleFileLevel(std::span<const float> samples, double sampleRate, double fromSeconds,
                       double toSeconds)
{
    const std::size_t from = frameAt(fromSeconds, sampleRate, samples.size());
    const std::size_t to = frameAt(toSeconds, sampleRate, samples.size());
    if (from >= to) {
        return 0;
    }
    double power = 0;
    for (std::size_t i = from; i < to; ++i) {
        power += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    }
    const double meanSquare = power / static_cast<double>(to - from);
    // A mean square of 0.01 is -20 dB and gives +2. The small addend keeps silence finite: it
    // comes to 102 and is clamped to 24.
    const double level = -10 * std::log10(meanSquare + 1e-12) + targetDecibels;
    return std::isfinite(level) ? std::clamp(level, -levelLimit, levelLimit) : 0;
}

} // namespace qv
