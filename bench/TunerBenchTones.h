#pragma once

// The synthetic tones the tuner benchmark listens to: bass notes of several kinds.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace qv::bench {

constexpr double toneSeconds = 3.0;

enum class Family {
    sine,
    pluck,
    noisySine,
    noisyPluck,
    glide,
    slide,
    hum,
    slap,
    sharpSlap,
    humWithNote50,
    humWithNote60,
    weakFundamentalHum60,
    recorded
};

struct FamilyInfo {
    Family family;
    const char* name;
    bool at96kHz = true; // measured at 96 kHz as well as at 44.1 and 48
};

inline constexpr FamilyInfo families[] = {
    {Family::sine, "sine"},
    {Family::pluck, "pluck"},
    {Family::noisySine, "sine-noisy"},
    {Family::noisyPluck, "pluck-noisy"},
    {Family::glide, "glide"},
    {Family::slide, "slide"},
    {Family::hum, "hum"},
    {Family::slap, "slap"},
    {Family::sharpSlap, "slap-sharp"},
    {Family::humWithNote50, "hum50-with-note"},
    {Family::humWithNote60, "hum60-with-note"},
    {Family::weakFundamentalHum60, "hum60-weak-fundamental", false},
};

// A synthetic tone and the time its note starts.
struct Tone {
    std::vector<float> samples;
    double onset = 0;
};

inline double decibels(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Harmonics 1…count at amplitude 1/k^tilt (the fundamental `fundamental` times that),
// decaying with time constant 1.5 s/√k (or 1.5 s/k for a bright slap), 1 ms attack.
inline double pluckSample(double phase, double t, int count, double tilt, bool bright, double fundamental = 1)
{
    double value = 0;
    for (int k = 1; k <= count; ++k) {
        const double decay = bright && k > 2 ? 1.5 / k : 1.5 / std::sqrt(double(k));
        value +=
            (k == 1 ? fundamental : 1.0) * std::sin(k * phase) / std::pow(k, tilt) * std::exp(-t / decay);
    }
    return value * std::min(1.0, t / 0.001);
}

// Mains at -30 dBFS with its second and third harmonics.
inline double humSample(double t, double mains = 50)
{
    return decibels(-30) * std::sin(2 * std::numbers::pi * mains * t)
           + decibels(-40) * std::sin(2 * std::numbers::pi * 2 * mains * t + 0.3)
           + decibels(-42) * std::sin(2 * std::numbers::pi * 3 * mains * t + 1.1);
}

inline bool isHumWithNote(Family family)
{
    return family == Family::humWithNote50 || family == Family::humWithNote60
           || family == Family::weakFundamentalHum60;
}

// The fundamental of the pluck with a weak fundamental, against its place in the series
// (-16.5 dB): a low string whose pickup hears its fundamental weakly, so that the block
// repeats half as well at the octave above, nearer still for the mains' line beside it.
constexpr double weakFundamental = 0.15;

inline bool isSlap(Family family)
{
    return family == Family::slap || family == Family::sharpSlap;
}

inline void normalise(std::vector<double>& values, double peakLevel)
{
    double peak = 0;
    for (double v : values)
        peak = std::max(peak, std::fabs(v));
    for (double& v : values)
        v = peak > 0 ? v / peak * peakLevel : 0;
}

// A slide into the note from a fret below: 100 cents flat at the start, rising along a raised
// cosine (in cents) to the note over `slideSeconds`, then steady.
constexpr double slideSeconds = 0.04;

// How much sharper than its note the tone sounds t seconds after its start, as a share.
inline double sharpnessAt(Family family, double t)
{
    if (family == Family::slide) {
        const double cents =
            t < slideSeconds ? -50 * (1 + std::cos(std::numbers::pi * std::max(t, 0.0) / slideSeconds)) : 0.0;
        return std::exp2(cents / 1200) - 1;
    }
    if (family != Family::glide && !isSlap(family))
        return 0;
    const double sharp = family == Family::glide ? 0.05 : family == Family::slap ? 0.01 : 0.0263;
    const double glideSeconds = family == Family::glide ? 0.15 : 0.03;
    return sharp * std::exp(-std::max(t, 0.0) / glideSeconds);
}

inline Tone synthesise(Family family, double frequency, double rate)
{
    const bool isHum = family == Family::hum;
    const bool hasHum = isHum || isHumWithNote(family);
    const double mains = family == Family::humWithNote50 || family == Family::hum ? 50 : 60;
    const double onset = isHum ? 1.0 : 0.0;
    const auto frames = static_cast<std::size_t>((toneSeconds + onset) * rate);
    std::vector<double> note(frames, 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate - onset;
        if (t < 0)
            continue;
        const double f = frequency * (1 + sharpnessAt(family, t));
        if (family == Family::sine || family == Family::noisySine)
            note[i] = std::sin(phase);
        else if (isSlap(family))
            note[i] = pluckSample(phase, t, 24, 0.6, true);
        else
            note[i] = pluckSample(phase, t, 6, 1.0, false,
                                  family == Family::weakFundamentalHum60 ? weakFundamental : 1.0);
        phase = std::fmod(phase + 2 * std::numbers::pi * f / rate, 2 * std::numbers::pi);
    }
    const bool noisy = family == Family::noisySine || family == Family::noisyPluck;
    normalise(note, noisy ? decibels(-20) : hasHum ? decibels(-10) : 0.5);
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0.0, decibels(-50));
    std::uniform_real_distribution<double> click(-1.0, 1.0);
    Tone tone{std::vector<float>(frames), onset};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = note[i];
        if (noisy)
            value += noise(random);
        if (hasHum)
            value += humSample(t, mains);
        if (isSlap(family) && t < 0.01) // the thumb's click
            value += 0.4 * click(random) * (1 - t / 0.01);
        tone.samples[i] = static_cast<float>(value);
    }
    return tone;
}

// Mains hum alone.
inline std::vector<float> humAlone(double rate)
{
    std::vector<float> samples(static_cast<std::size_t>(toneSeconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(humSample(static_cast<double>(i) / rate));
    return samples;
}

// Hum alone for `humSeconds`, then a pluck 16 dB over it, damped (time constant 10 ms)
// `ringSeconds` later, then the hum alone again to `toneSeconds` after the note's start.
constexpr double humSeconds = 1.0;
constexpr double ringSeconds = 1.5;

inline std::vector<float> humAfterNote(double frequency, double rate, double mains)
{
    const auto frames = static_cast<std::size_t>((humSeconds + toneSeconds) * rate);
    std::vector<double> note(frames, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate - humSeconds;
        if (t >= 0)
            note[i] = pluckSample(2 * std::numbers::pi * frequency * t, t, 6, 1.0, false)
                      * (t < ringSeconds ? 1.0 : std::exp(-(t - ringSeconds) / 0.01));
    }
    normalise(note, decibels(-10));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(note[i] + humSample(static_cast<double>(i) / rate, mains));
    return samples;
}

// Silence for `humSeconds` (or a white noise floor at -80 dBFS throughout), then mains hum
// alone for `toneSeconds`: the hum begins with an onset, as a note would.
inline std::vector<float> humAfterSilence(double rate, double mains, bool hasNoiseFloor)
{
    const auto silent = static_cast<std::size_t>(humSeconds * rate);
    std::vector<float> samples(silent + static_cast<std::size_t>(toneSeconds * rate), 0.0f);
    for (std::size_t i = silent; i < samples.size(); ++i)
        samples[i] = static_cast<float>(humSample(static_cast<double>(i - silent) / rate, mains));
    std::mt19937 random(2024);
    std::normal_distribution<double> noise(0.0, decibels(-80));
    if (hasNoiseFloor)
        for (float& sample : samples)
            sample += static_cast<float>(noise(random));
    return samples;
}

// Where the first channel first reaches a thousandth of its peak.
inline double onsetOf(const std::vector<float>& samples, double rate)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > 0.001f * peak)
            return static_cast<double>(i) / rate;
    return 0;
}

} // namespace qv::bench
