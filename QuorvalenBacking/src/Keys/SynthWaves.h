#pragma once

#include <cmath>
#include <string>

namespace qv {

/// A phase in [0, 1) that advances by `step` per sample.
struct SynthPhase {
    double phase = 0;
    double step = 0;

    void advance()
    {
        phase += step;
        if (phase >= 1) {
            phase -= 1;
        }
    }
};

/// A sawtooth at the phase, its jump smoothed by the polynomial band-limited step.
inline double bandLimitedSaw(const SynthPhase& osc)
{
    const double p = osc.phase;
    const double dt = osc.step;
    double value = 2 * p - 1;
    if (p < dt) {
        const double x = p / dt;
        value -= 2 * x - x * x - 1;
    } else if (p > 1 - dt) {
        const double x = (p - 1) / dt;
        value -= x * x + 2 * x + 1;
    }
    return value;
}

inline double noteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// The release fade after the key is let go at `held` seconds, over `fade` seconds.
inline double releaseFade(double t, double held, double fade)
{
    return t > held ? std::max(0.0, 1 - (t - held) / fade) : 1.0;
}

/// Decimal numbers joined by "|", as the synth voices key their caches.
inline std::string synthCacheKey(int midi, int velocityStep, long long lengthStep)
{
    return std::to_string(midi) + "|" + std::to_string(velocityStep) + "|" + std::to_string(lengthStep);
}

} // namespace qv
