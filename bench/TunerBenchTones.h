#pragma once

// The tones the tuner benchmark listens to: synthetic bass notes of several kinds, and notes
// of the General MIDI basses rendered with fluidsynth from the system's GM SoundFont.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace qv::bench {

constexpr double toneSeconds = 3.0;

enum class Family { sine, pluck, noisySine, noisyPluck, glide, hum, slap, finger, pick, fretless, slapRender };

struct FamilyInfo {
    Family family;
    const char* name;
    int program; // General MIDI program (0-based) of a rendered family, -1 for synthetic ones
};

inline constexpr FamilyInfo families[] = {
    {Family::sine, "sine", -1},          {Family::pluck, "pluck", -1},
    {Family::noisySine, "sine-noisy", -1}, {Family::noisyPluck, "pluck-noisy", -1},
    {Family::glide, "glide", -1},        {Family::hum, "hum", -1},
    {Family::slap, "slap", -1},          {Family::finger, "gm-finger", 33},
    {Family::pick, "gm-pick", 34},       {Family::fretless, "gm-fretless", 35},
    {Family::slapRender, "gm-slap", 36},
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

// Harmonics 1…count at amplitude 1/k^tilt, decaying with time constant 1.5 s/√k (or 1.5 s/k
// for a bright slap), 1 ms attack; `sharp` is the share the pitch starts sharp by, falling
// back with `glideSeconds`.
inline double pluckSample(double phase, double t, int count, double tilt, bool bright)
{
    double value = 0;
    for (int k = 1; k <= count; ++k) {
        const double decay = bright && k > 2 ? 1.5 / k : 1.5 / std::sqrt(double(k));
        value += std::sin(k * phase) / std::pow(k, tilt) * std::exp(-t / decay);
    }
    return value * std::min(1.0, t / 0.001);
}

// 50 Hz mains at -30 dBFS with its second and third harmonics.
inline double humSample(double t)
{
    return decibels(-30) * std::sin(2 * std::numbers::pi * 50 * t)
           + decibels(-40) * std::sin(2 * std::numbers::pi * 100 * t + 0.3)
           + decibels(-42) * std::sin(2 * std::numbers::pi * 150 * t + 1.1);
}

inline void normalise(std::vector<double>& values, double peakLevel)
{
    double peak = 0;
    for (double v : values)
        peak = std::max(peak, std::fabs(v));
    for (double& v : values)
        v = peak > 0 ? v / peak * peakLevel : 0;
}

// How much sharper than its note the tone sounds t seconds after its start, as a share.
inline double sharpnessAt(Family family, double t)
{
    if (family != Family::glide && family != Family::slap)
        return 0;
    const double sharp = family == Family::glide ? 0.05 : 0.01;
    const double glideSeconds = family == Family::glide ? 0.15 : 0.03;
    return sharp * std::exp(-std::max(t, 0.0) / glideSeconds);
}

inline Tone synthesise(Family family, double frequency, double rate)
{
    const bool isHum = family == Family::hum;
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
        else if (family == Family::slap)
            note[i] = pluckSample(phase, t, 24, 0.6, true);
        else
            note[i] = pluckSample(phase, t, 6, 1.0, false);
        phase = std::fmod(phase + 2 * std::numbers::pi * f / rate, 2 * std::numbers::pi);
    }
    const bool noisy = family == Family::noisySine || family == Family::noisyPluck;
    normalise(note, noisy ? decibels(-20) : isHum ? decibels(-10) : 0.5);
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0.0, decibels(-50));
    std::uniform_real_distribution<double> click(-1.0, 1.0);
    Tone tone{std::vector<float>(frames), onset};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = note[i];
        if (noisy)
            value += noise(random);
        if (isHum)
            value += humSample(t);
        if (family == Family::slap && t < 0.01) // the thumb's click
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

// A one-track MIDI file: the program, a pitch bend of `cents` (the default bend range of two
// semitones), the note for 2.8 s.
inline void writeMidi(const std::filesystem::path& path, int program, int midi, double cents)
{
    const int bend = std::clamp(8192 + static_cast<int>(std::lround(cents / 200.0 * 8192)), 0, 16383);
    const auto key = static_cast<std::uint8_t>(midi);
    // 480 ticks a quarter note at 120 bpm: 960 ticks a second; 2688 ticks = 2.8 s.
    const std::vector<std::uint8_t> events{
        0x00, 0xC0, static_cast<std::uint8_t>(program),
        0x00, 0xE0, static_cast<std::uint8_t>(bend & 0x7F), static_cast<std::uint8_t>(bend >> 7),
        0x00, 0x90, key, 100,
        0x94, 0x00, 0x80, key, 0, // delta 2688 = 0x94 0x00
        0x00, 0xFF, 0x2F, 0x00};
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                   'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(events.size())};
    file.insert(file.end(), events.begin(), events.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

inline std::filesystem::path soundFont()
{
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::exists(path))
            return path;
    return {};
}

// Renders the note with fluidsynth into `wav` (stereo, 16-bit); false when it cannot.
inline bool renderGeneralMidi(const std::filesystem::path& wav, int program, int midi, double cents, double rate)
{
    const auto font = soundFont();
    if (font.empty() || !std::filesystem::exists("/usr/bin/fluidsynth"))
        return false;
    auto mid = wav;
    mid.replace_extension(".mid");
    writeMidi(mid, program, midi, cents);
    const std::string command = "fluidsynth -ni -q -g 1.0 -r " + std::to_string(static_cast<int>(rate)) + " -F '"
                                + wav.string() + "' '" + font.string() + "' '" + mid.string()
                                + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(wav);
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
