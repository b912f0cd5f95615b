/*
 * Pins exact outputs of the number sources and of the two BassLine functions that place a pitch
 * between 28 and 48, so a changed rounding, tie or fold shows up as a changed value.
 */
#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Parts/SplitMix64.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(StableRandomTest, KnownKeysGiveKnownDraws)
{
    EXPECT_DOUBLE_EQ(stableRandom({}), 0.7458);
    EXPECT_DOUBLE_EQ(stableRandom({0}), 0.8054);
    EXPECT_DOUBLE_EQ(stableRandom({1}), 0.0607);
    EXPECT_DOUBLE_EQ(stableRandom({-1}), 0.0868);
    EXPECT_DOUBLE_EQ(stableRandom({0, 0, 9}), 0.207);
    EXPECT_DOUBLE_EQ(stableRandom({1, 2, 3}), 0.7399);
    // The order of the numbers in a key counts, not just which numbers it holds.
    EXPECT_NE(stableRandom({3, 2, 1}), stableRandom({1, 2, 3}));
}

TEST(SplitMix64Test, FollowsTheReferenceStream)
{
    SplitMix64 stream(0);
    EXPECT_EQ(stream.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(stream.next(), 0x6e789e6aa1b965f4ULL);
    // A fresh stream is needed because the first has already advanced. draw() takes one output,
    // keeps its top 53 bits and divides by 2 to the 53rd, so it stays below 1.
    SplitMix64 draws(0);
    EXPECT_DOUBLE_EQ(draws.draw(), static_cast<double>(0xe220a8397b1dcdafULL >> 11) / 9007199254740992.0);
}

TEST(BassRegisterTest, NearestNoteStaysInTheRegister)
{
    struct Case {
        std::int64_t pitchClass, near, expected;
    };
    // C near 42 is a tie between 36 and 48, and the lower note wins; near 43 the upper one is
    // closer.
    const Case cases[] = {{0, 42, 36}, {0, 43, 48},  {9, 33, 33}, {4, 60, 40},
                          {9, 0, 33},  {12, 40, 40}, {1, 60, 37}, {-1, 30, 27}};
    for (const Case& c : cases) {
        EXPECT_EQ(BassLine::nearestNote(c.pitchClass, c.near), c.expected)
            << c.pitchClass << " near " << c.near;
    }
}

TEST(BassRegisterTest, FoldingMovesByOctaves)
{
    // A note may move several octaves: 61 drops two to 37, -3 rises three to 33. Both limits, 28
    // and 48, stay put.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{49, 37}, {60, 48}, {61, 37}, {27, 39}, {16, 28},
                                                           {15, 39}, {28, 28}, {48, 48}, {-3, 33}};
    for (const auto& [note, folded] : cases) {
        EXPECT_EQ(BassLine::foldIntoRegister(note), folded) << note;
    }
}

} // namespace
} // namespace qv
