#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::test {

inline std::vector<float> sine(float frequency, float sampleRate, int count, float amplitude = 0.5f)
{
    std::vector<float> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / sampleRate));
    }
    return out;
}

/// A plucked bass note: decaying harmonics with a soft attack, the way a finger-played string sounds.
inline void addPluck(std::vector<float>& out, float frequency, float sampleRate, int start, int length,
                     float level)
{
    for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i) {
        const double t = i / static_cast<double>(sampleRate);
        const double attack = std::min(1.0, t / 0.004);
        double v = 0.0;
        for (int h = 1; h <= 8; ++h) {
            v += std::sin(2.0 * M_PI * frequency * h * t) * std::exp(-t * (2.0 + 1.5 * h)) / h;
        }
        out[static_cast<std::size_t>(start + i)] += static_cast<float>(level * attack * v * 0.6);
    }
}

/// A short bass phrase (E1, G1, A1, the octave and back), about three seconds long.
inline std::vector<float> makeBassPhrase(float sampleRate)
{
    const float notes[] = {41.2f, 49.0f, 55.0f, 82.4f, 55.0f, 41.2f};
    const int step = static_cast<int>(sampleRate * 0.45f);
    std::vector<float> out(static_cast<std::size_t>(step * 7), 0.0f);
    for (int n = 0; n < 6; ++n) {
        addPluck(out, notes[n], sampleRate, n * step, step * 2, 0.8f);
    }
    return out;
}

/// The bass phrase at a rate, made once per rate and copied.
inline std::vector<float> bassPhrase(float sampleRate)
{
    static std::vector<std::pair<float, std::vector<float>>> made;
    for (const auto& [r, phrase] : made) {
        if (r == sampleRate) {
            return phrase;
        }
    }
    made.emplace_back(sampleRate, makeBassPhrase(sampleRate));
    return made.back().second;
}

/// Root mean square of a range of samples.
inline double rms(const std::vector<float>& v, std::size_t from = 0, std::size_t to = 0)
{
    if (to == 0 || to > v.size()) {
        to = v.size();
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(v[i]) * v[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

inline double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

/// Magnitude of a second-order transfer function at a frequency, from its coefficients.
inline double biquadMagnitude(double b0, double b1, double b2, double a1, double a2, double frequency,
                              double sampleRate)
{
    const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * frequency / sampleRate);
    return std::abs((b0 + b1 * z + b2 * z * z) / (1.0 + a1 * z + a2 * z * z));
}

/// Runs a processor over a signal in blocks and returns the output.
template <typename Processor>
std::vector<float> runBlocks(Processor& p, std::vector<float> signal, float sampleRate, int block = 128)
{
    for (std::size_t i = 0; i < signal.size(); i += static_cast<std::size_t>(block)) {
        const int n =
            static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), signal.size() - i));
        p.process(signal.data() + i, n, sampleRate);
    }
    return signal;
}

/// Writes a mono 16-bit PCM WAV file for listening; tells whether every byte was written.
inline bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        const float clipped = std::max(-1.0f, std::min(1.0f, s));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    out.close();
    return !out.fail();
}

} // namespace qv::test
