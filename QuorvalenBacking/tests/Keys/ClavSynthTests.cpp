/*
 * Renders single clav notes and checks the pitch limit, the cache and the sound at velocity 0.
 * Each test makes its own ClavSynth, so cachedNotes() counts the notes of that test alone.
 */
#include "QuorvalenBacking/Keys/ClavSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double clavRate = 44100;

TEST(ClavSynthTest, HighestNoteThatFitsTheDelayLine)
{
    ClavSynth clav;
    EXPECT_TRUE(clav.render(112, 100, 0.1, clavRate).has_value());
    EXPECT_FALSE(clav.render(113, 100, 0.1, clavRate).has_value());
    // The refused note leaves no entry in the cache.
    EXPECT_EQ(clav.cachedNotes(), 1U);
}

TEST(ClavSynthTest, CachesByVelocityStepAndTwentyMilliseconds)
{
    ClavSynth clav;
    // Velocities 96 to 103 share a step of eight (96 / 8 = 103 / 8 = 12), and 104 starts the next.
    const auto soft = clav.render(60, 96, 0.5, clavRate);
    const auto same = clav.render(60, 103, 0.5, clavRate);
    ASSERT_TRUE(soft && same);
    EXPECT_EQ(*soft, *same);
    EXPECT_EQ(clav.cachedNotes(), 1U);
    clav.render(60, 104, 0.5, clavRate);
    EXPECT_EQ(clav.cachedNotes(), 2U);

    const auto held = clav.render(60, 100, 1.2, clavRate);
    const auto longer = clav.render(60, 100, 3.0, clavRate);
    ASSERT_TRUE(held && longer);
    // Sound stops growing at 1.26 seconds, yet the two requested lengths keep separate cache
    // entries, which brings the count to 4.
    EXPECT_EQ(held->left.size(), static_cast<std::size_t>(1.26 * clavRate));
    EXPECT_EQ(longer->left.size(), held->left.size());
    EXPECT_EQ(clav.cachedNotes(), 4U);
}

TEST(ClavSynthTest, SilentVelocityStillSoundsInBothChannelsAlike)
{
    ClavSynth clav;
    const auto note = clav.render(48, 0, 0.2, clavRate);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->left, note->right);
    // Comparing magnitudes lets a negative peak count as well.
    const float peak = std::abs(*std::max_element(
        note->left.begin(), note->left.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.001F);
    for (const float sample : note->left) {
        ASSERT_TRUE(std::isfinite(sample));
    }
}

} // namespace
} // namespace qv
