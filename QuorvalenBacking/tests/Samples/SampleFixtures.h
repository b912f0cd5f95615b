#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::test {

/// The committed sample fixtures: tiny WAV files and descriptions.
inline std::filesystem::path sampleFixture(const std::filesystem::path& relative)
{
    return std::filesystem::path(QV_TEST_DATA_DIR) / "samples" / relative;
}

/// Writes a stereo WAV file at 44.1 kHz whose frames are `left` and `right` (of equal length):
/// 16-bit PCM, 24-bit PCM (the sample shifted up a byte) or 32-bit floats (the sample divided by
/// 32768), so that every depth holds the same levels.
enum class WavDepth { pcm16, pcm24, float32 };
inline void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& left,
                     const std::vector<std::int16_t>& right, WavDepth depth)
{
    std::string data;
    const auto add = [&](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) {
            data.push_back(static_cast<char>((value >> (8 * b)) & 0xFFU));
        }
    };
    const int sampleBytes = depth == WavDepth::pcm16 ? 2 : depth == WavDepth::pcm24 ? 3 : 4;
    const auto sample = [&](std::int16_t value) {
        if (depth == WavDepth::float32) {
            const float level = static_cast<float>(value) / 32768.0F;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &level, sizeof bits);
            add(bits, 4);
        } else {
            add(static_cast<std::uint32_t>(value) << (8 * (sampleBytes - 2)), sampleBytes);
        }
    };
    const auto frames = static_cast<std::uint32_t>(left.size());
    const auto dataBytes = frames * 2 * static_cast<std::uint32_t>(sampleBytes);
    data += "RIFF";
    add(36 + dataBytes, 4);
    data += "WAVEfmt ";
    add(16, 4);
    add(depth == WavDepth::float32 ? 3 : 1, 2);
    add(2, 2);
    add(44100, 4);
    add(44100 * 2 * static_cast<std::uint32_t>(sampleBytes), 4);
    add(2 * static_cast<std::uint32_t>(sampleBytes), 2);
    add(8 * static_cast<std::uint32_t>(sampleBytes), 2);
    data += "data";
    add(dataBytes, 4);
    for (std::size_t i = 0; i < left.size(); ++i) {
        sample(left[i]);
        sample(right[i]);
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

/// FNV-1a over the exact bits of every sample.
inline std::uint64_t sampleHash(const std::vector<float>& samples)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const float value : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            hash = (hash ^ ((bits >> (8 * b)) & 0xFFU)) * 1099511628211ULL;
        }
    }
    return hash;
}

/// Compares a render with the committed reference `name`: its length, the hash of all its
/// bits and every `stride`-th sample. The same hash means bit-exact; otherwise every kept
/// sample must lie within 1e-5 of full scale. QV_WRITE_REFERENCE_SAMPLES=1 rewrites the
/// reference from the code as it is.
inline void expectMatchesSampleReference(const std::string& name, const std::vector<float>& samples,
                                         std::size_t stride)
{
    const auto path = sampleFixture("references") / (name + ".txt");
    const std::uint64_t hash = sampleHash(samples);
    if (std::getenv("QV_WRITE_REFERENCE_SAMPLES") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path);
        out << "hash " << hash << "\nframes " << samples.size() << '\n';
        for (std::size_t i = 0; i < samples.size(); i += stride) {
            char text[32];
            out << std::string(text, std::to_chars(text, text + sizeof text, samples[i]).ptr) << '\n';
        }
        GTEST_SKIP() << "reference written";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << path;
    std::string word;
    std::uint64_t expectedHash = 0;
    std::size_t expectedFrames = 0;
    in >> word >> expectedHash >> word >> expectedFrames;
    ASSERT_EQ(samples.size(), expectedFrames) << name;
    if (hash == expectedHash) {
        return;
    }
    std::vector<float> kept;
    for (std::string line; in >> line;) {
        float value = 0;
        std::from_chars(line.data(), line.data() + line.size(), value);
        kept.push_back(value);
    }
    ASSERT_EQ(kept.size(), (samples.size() + stride - 1) / stride) << name;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        ASSERT_NEAR(samples[k * stride], kept[k], 1e-5F) << name << " sample " << k * stride;
    }
}

} // namespace qv::test
