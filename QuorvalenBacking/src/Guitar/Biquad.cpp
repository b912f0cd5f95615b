#include "QuorvalenBacking/Guitar/Biquad.h"

#include <cmath>

namespace qv {

namespace {

constexpr double twoPi = 6.283185307179586;

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

Biquad Biquad::highPass(double frequency, double sampleRate, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::lowPass(double frequency, double sampleRate, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::peak(double frequency, double sampleRate, double a, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

void Biquad::apply(std::vector<float>& samples) const
{
    BiquadRunning running{*this};
    for (float& sample : samples) {
        sample = static_cast<float>(running.step(sample));
    }
}

} // namespace qv
