#pragma once

// The recorded basses the tuner benchmark listens to: General MIDI finger, pick, fretless and
// slap basses, B0 to G3, rendered at build time by tools/render-tuner-basses.sh. The SoundFont
// tunes its samples only to within a few cents, so each note's true frequency is measured from
// the render's own partials over its steady part.
#include "TunerBenchTones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace qv::bench {

struct Bass {
    const char* name;    // as in the render's folder name
    const char* family;  // as in the benchmark's rows
    double humMains = 0; // the mains of the hum the note is played over from its start, if any
};
inline constexpr std::array<Bass, 5> basses{{{"finger", "finger"},
                                             {"pick", "pick"},
                                             {"fretless", "fretless"},
                                             {"slap", "slap"},
                                             {"pick", "pick-hum60", 60}}};
inline constexpr std::array<double, 2> recordedRates{44100, 48000};
inline constexpr int lowestRecorded = 23;  // B0
inline constexpr int highestRecorded = 55; // G3

inline std::string recordedNoteName(int midi)
{
    static constexpr std::array<const char*, 12> names{"C",  "Cs", "D",  "Ds", "E",  "F",
                                                       "Fs", "G",  "Gs", "A",  "As", "B"};
    return std::string(names[static_cast<std::size_t>(midi % 12)]) + std::to_string(midi / 12 - 1);
}

inline std::filesystem::path recordedFile(const Bass& bass, double rate, int midi)
{
    return std::filesystem::path(QV_TUNER_BENCH_BASSES)
           / (std::string(bass.name) + "-" + std::to_string(int(rate))) / (recordedNoteName(midi) + ".wav");
}

// The note brought to -10 dBFS peak over `mains` hum at -30 dBFS from its onset on (none for
// mains 0), as a player whose pickup hums while the string rings.
inline std::vector<float> overHum(const std::vector<float>& samples, double rate, double onset, double mains)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    const double gain = peak > 0 ? decibels(-10) / peak : 0;
    std::vector<float> hummed(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate - onset;
        const double hum = mains > 0 && t >= 0 ? humSample(t, mains) : 0;
        hummed[i] = static_cast<float>(gain * samples[i] + hum);
    }
    return hummed;
}

// The magnitude of the Hann-windowed spectrum of `segment` at `frequency`.
inline double magnitudeAt(const std::vector<float>& segment, const std::vector<double>& taper,
                          double frequency, double rate)
{
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * frequency / rate);
    std::complex<double> turn = 1, sum = 0;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        sum += taper[i] * static_cast<double>(segment[i]) * turn;
        turn *= step;
        if (i % 4096 == 4095)
            turn /= std::abs(turn);
    }
    return std::abs(sum);
}

// The frequency of the strongest spectral peak within ±30 cents of `around`, and its magnitude:
// a grid half a bin apart, then golden-section steps to a fiftieth of a cent.
inline std::pair<double, double> peakNear(const std::vector<float>& segment, const std::vector<double>& taper,
                                          double around, double rate)
{
    const double low = around * std::exp2(-30.0 / 1200), high = around * std::exp2(30.0 / 1200);
    const double step = 0.5 * rate / static_cast<double>(segment.size());
    double best = low, bestMagnitude = 0;
    for (double f = low; f <= high; f += step)
        if (const double m = magnitudeAt(segment, taper, f, rate); m > bestMagnitude) {
            best = f;
            bestMagnitude = m;
        }
    double a = best - step, b = best + step;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    while (b - a > around * 1e-5) {
        const double c = b - ratio * (b - a), d = a + ratio * (b - a);
        if (magnitudeAt(segment, taper, c, rate) > magnitudeAt(segment, taper, d, rate))
            b = d;
        else
            a = c;
    }
    const double f = 0.5 * (a + b);
    return {f, magnitudeAt(segment, taper, f, rate)};
}

// The note's true frequency: each of its partials below 1.5 kHz measured over 1.0-2.5 s after
// the onset, the fundamental taken as the magnitude-weighted mean of partial k / k over the
// partials within 10 dB of the strongest (weak partials sit among the others' side lobes).
inline double truthOfRecorded(const std::vector<float>& samples, double rate, double onset, int midi)
{
    const auto first = static_cast<std::size_t>((onset + 1.0) * rate);
    const auto count = static_cast<std::size_t>(1.5 * rate);
    if (first + count > samples.size())
        return 0;
    const std::vector<float> segment(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                     samples.begin() + static_cast<std::ptrdiff_t>(first + count));
    std::vector<double> taper(count);
    for (std::size_t i = 0; i < count; ++i)
        taper[i] =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
    const double nominal = 440 * std::exp2((midi - 69) / 12.0);
    std::vector<std::pair<double, double>> partials;
    for (int k = 1; k <= 8 && k * nominal < 1500; ++k) {
        const auto [f, m] = peakNear(segment, taper, k * nominal, rate);
        partials.emplace_back(f / k, m);
    }
    double strongest = 0;
    for (const auto& p : partials)
        strongest = std::max(strongest, p.second);
    double weighted = 0, weights = 0;
    for (const auto& [f, m] : partials)
        if (m >= strongest * std::pow(10.0, -10.0 / 20)) {
            weighted += m * f;
            weights += m;
        }
    return weights > 0 ? weighted / weights : 0;
}

} // namespace qv::bench
