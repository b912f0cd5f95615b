#include "QuorvalenBacking/Effects/Phaser.h"
#include "QuorvalenBacking/Guitar/GuitarDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

// The effects that run block by block carry their state from block to block: blocks of any
// length, one frame, an odd length, the render's own and the whole signal, give the samples of
// one pass over the whole.
constexpr double blockRate = 16000;
constexpr std::size_t blockFrames = 9001;
constexpr std::array<std::size_t, 4> blockLengths{1, 37, 4096, blockFrames};

// Chords that start and stop, so that filters, peaks and the gate all move.
std::vector<float> strummed(double frequency, double level)
{
    std::vector<float> samples(blockFrames);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i % 2000) / blockRate;
        samples[i] = static_cast<float>(level * std::exp(-8 * t)
                                        * (std::sin(2 * std::numbers::pi * frequency * t)
                                           + 0.4 * std::sin(2 * std::numbers::pi * 2.5 * frequency * t)));
    }
    return samples;
}

template <typename Each> void eachBlock(std::size_t block, Each each)
{
    for (std::size_t from = 0; from < blockFrames; from += block)
        each(from, std::min(block, blockFrames - from));
}

TEST(BlockwiseEffectsTest, ThePhaserInBlocksIsThePhaserOverTheWhole)
{
    const std::vector<float> in = strummed(196, 0.5);
    for (const double phase : {0.0, std::numbers::pi / 2}) {
        const std::vector<float> whole = Phaser::process(in, blockRate, 0.8F, phase);
        for (const std::size_t block : blockLengths) {
            std::vector<float> out = in;
            Phaser::Running phaser(blockRate, 0.8F, phase);
            eachBlock(block, [&](std::size_t from, std::size_t n) {
                phaser.process(std::span(out).subspan(from, n));
            });
            EXPECT_EQ(out, whole) << "phase " << phase << ", blocks of " << block;
        }
    }
}

// The peaks of the whole input, then the mid stage, whose output peak sets the spread's level.
TEST(BlockwiseEffectsTest, TheDriveInBlocksIsTheDriveOverTheWhole)
{
    const std::vector<float> left = strummed(147, 0.6);
    const std::vector<float> right = strummed(220, 0.3);
    for (const bool heavy : {false, true}) {
        const auto whole = GuitarDrive::process(left, right, heavy, blockRate);
        for (const std::size_t block : blockLengths) {
            GuitarDrive::InputPeaks peaks;
            eachBlock(block, [&](std::size_t from, std::size_t n) {
                peaks.add(std::span(left).subspan(from, n), std::span(right).subspan(from, n));
            });
            GuitarDrive::MidStage mid(heavy, blockRate, peaks.mid);
            std::vector<float> y(blockFrames);
            eachBlock(block, [&](std::size_t from, std::size_t n) {
                mid.process(std::span(left).subspan(from, n), std::span(right).subspan(from, n),
                            std::span(y).subspan(from, n));
            });
            float outputPeak = 0;
            for (const float sample : y)
                outputPeak = std::max(outputPeak, std::abs(sample));
            GuitarDrive::Spread spread(blockRate, GuitarDrive::level(peaks, outputPeak));
            std::pair<std::vector<float>, std::vector<float>> out{y, std::vector<float>(blockFrames)};
            eachBlock(block, [&](std::size_t from, std::size_t n) {
                spread.process(std::span(y).subspan(from, n), std::span(out.first).subspan(from, n),
                               std::span(out.second).subspan(from, n));
            });
            EXPECT_EQ(out, whole) << (heavy ? "heavy" : "normal") << ", blocks of " << block;
        }
    }
}

} // namespace
} // namespace qv
