#pragma once

// Bass-like test signals for the tuner's analysis, made in the tests.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace qv::testtones {

inline double frequencyOf(int midi, double cents = 0)
{
    return 440 * std::pow(2.0, (midi - 69 + cents / 100) / 12);
}

inline double centsBetween(double measured, double expected)
{
    return 1200 * std::log2(measured / expected);
}

// k^tilt for the harmonics k = 1…count (at index k), worked out once for every sample.
inline std::vector<double> tiltsOf(int count, double tilt)
{
    std::vector<double> tilts(static_cast<std::size_t>(count) + 1, 1.0);
    for (int k = 1; k <= count; ++k)
        tilts[static_cast<std::size_t>(k)] = std::pow(k, tilt);
    return tilts;
}

// A plucked string from `start` seconds: harmonics 1…count at 1/k^tilt (the fundamental
// `fundamental` times that), each decaying with 1.5 s/√k, 1 ms attack, peak level about `level`.
inline void addPluck(std::vector<float>& into, double rate, double frequency, double start, double level,
                     int count = 6, double tilt = 1.0, double fundamental = 1.0)
{
    const auto tilts = tiltsOf(count, tilt);
    for (std::size_t i = static_cast<std::size_t>(start * rate); i < into.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        double value = 0;
        for (int k = 1; k <= count; ++k)
            value += (k == 1 ? fundamental : 1.0) * std::sin(2 * std::numbers::pi * k * frequency * t)
                     / tilts[static_cast<std::size_t>(k)] * std::exp(-t * std::sqrt(double(k)) / 1.5);
        into[i] += static_cast<float>(level * 0.6 * value * std::min(1.0, t / 0.001));
    }
}

// A pluck as addPluck whose pitch, `centsAt(t)` cents off `frequency` t seconds after `start`,
// moves.
template <typename CentsAt>
void addMovingPluck(std::vector<float>& into, double rate, double frequency, double start, double level,
                    CentsAt centsAt, int count = 6, double tilt = 1.0)
{
    const auto tilts = tiltsOf(count, tilt);
    double phase = 0;
    for (std::size_t i = static_cast<std::size_t>(start * rate); i < into.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        double value = 0;
        for (int k = 1; k <= count; ++k)
            value += std::sin(k * phase) / tilts[static_cast<std::size_t>(k)]
                     * std::exp(-t * std::sqrt(double(k)) / 1.5);
        into[i] += static_cast<float>(level * 0.6 * value * std::min(1.0, t / 0.001));
        phase = std::fmod(phase + 2 * std::numbers::pi * frequency * std::exp2(centsAt(t) / 1200) / rate,
                          2 * std::numbers::pi);
    }
}

// A pluck whose pitch starts `sharpCents` sharp and falls back with time constant
// `glideSeconds`.
inline void addGlidingPluck(std::vector<float>& into, double rate, double frequency, double start,
                            double level, double sharpCents, double glideSeconds, int count = 6,
                            double tilt = 1.0)
{
    addMovingPluck(
        into, rate, frequency, start, level,
        [=](double t) { return sharpCents * std::exp(-t / glideSeconds); }, count, tilt);
}

// A pluck slid into its note: `flatCents` flat at first, reaching the note along a raised
// cosine (in cents) over `slideSeconds`, then steady.
inline void addSlidingPluck(std::vector<float>& into, double rate, double frequency, double start,
                            double level, double flatCents, double slideSeconds)
{
    addMovingPluck(into, rate, frequency, start, level, [=](double t) {
        return t < slideSeconds ? -0.5 * flatCents * (1 + std::cos(std::numbers::pi * t / slideSeconds))
                                : 0.0;
    });
}

// The undertone of a slap's attack: the partials of frequency / divisor that are not partials
// of `frequency` (below 3 × frequency), so that the sum repeats only every `divisor` periods;
// it swells from `start` to its peak `peakSeconds` later and dies away at the same pace.
inline void addUndertone(std::vector<float>& into, double rate, double frequency, int divisor, double start,
                         double peakSeconds, double level)
{
    for (std::size_t i = static_cast<std::size_t>(start * rate); i < into.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        double value = 0;
        for (int j = 1; j < 3 * divisor; ++j)
            if (j % divisor != 0)
                value += std::sin(2 * std::numbers::pi * j * frequency / divisor * t) / j;
        into[i] += static_cast<float>(level * value * t / peakSeconds * std::exp(1 - t / peakSeconds));
    }
}

// A slap's click: uniform noise of peak `level` over the first 10 ms from `start`.
inline void addClick(std::vector<float>& into, double rate, double start, double level, unsigned seed = 3)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> click(-level, level);
    const auto end = std::min(into.size(), static_cast<std::size_t>((start + 0.01) * rate));
    for (std::size_t i = static_cast<std::size_t>(start * rate); i < end; ++i)
        into[i] += static_cast<float>(click(random));
}

inline void addNoise(std::vector<float>& into, double rmsLevel, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, rmsLevel);
    for (auto& sample : into)
        sample += static_cast<float>(noise(random));
}

// 50 Hz mains with its second and third harmonics, the fundamental at `level` peak.
inline void addHum(std::vector<float>& into, double rate, double level, double mains = 50)
{
    for (std::size_t i = 0; i < into.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        into[i] += static_cast<float>(level
                                      * (std::sin(2 * std::numbers::pi * mains * t)
                                         + 0.3 * std::sin(2 * std::numbers::pi * 2 * mains * t + 0.3)
                                         + 0.25 * std::sin(2 * std::numbers::pi * 3 * mains * t + 1.1)));
    }
}

} // namespace qv::testtones
