#include "Audio/TriangleTone.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double toneRate = 44100.0;

// The attack comes first even in a note too short for its release to wait for it, so
// that no note starts at full level with a click; from the release on, the release wins.
double envelope(double t, double duration)
{
    if (t < 0.005)
        return t / 0.005;
    if (t >= duration - 0.05)
        return 0.7 * std::max(0.0, 1.0 - (t - (duration - 0.05)) / 0.05);
    if (t < 0.105)
        return 1.0 - 0.3 * (t - 0.005) / 0.1;
    return 0.7;
}

} // namespace

SampleBuffer triangleTone(double frequency, double duration)
{
    const auto frames = static_cast<std::size_t>(std::max(0.0, toneRate * duration));
    auto buffer = SampleBuffer::silent(toneRate, 2, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / toneRate;
        const double cycles = frequency * t;
        const double phase = cycles - std::floor(cycles);
        const auto sample =
            static_cast<float>((std::fabs(phase - 0.5) * 4.0 - 1.0) * envelope(t, duration) * 0.3);
        buffer.channels[0][i] = sample;
        buffer.channels[1][i] = sample;
    }
    return buffer;
}

double equalTemperedFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace qv
