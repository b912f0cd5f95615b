#include "QuorvalenBacking/Keys/ClavSynth.h"

#include "Keys/SampleReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace qv {
namespace {

constexpr double clavRate = 44100;

TEST(ClavSynthTest, HighestNoteThatFitsTheDelayLine)
{
    ClavSynth clav;
    EXPECT_TRUE(clav.render(112, 100, 0.1, clavRate).has_value());
    EXPECT_FALSE(clav.render(113, 100, 0.1, clavRate).has_value());
    EXPECT_EQ(clav.cachedNotes(), 1U);
}

TEST(ClavSynthTest, CachesByVelocityStepAndTwentyMilliseconds)
{
    ClavSynth clav;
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
    const float peak = std::abs(*std::max_element(note->left.begin(), note->left.end(),
                                                  [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.001F);
    for (const float sample : note->left) {
        ASSERT_TRUE(std::isfinite(sample));
    }
}

/// A few notes in song order; the notes repeat so that the cache is read as well as filled.
const std::vector<std::tuple<int, int, double>> clavPhrase{
    {60, 90, 0.25}, {64, 70, 0.25}, {67, 110, 0.5}, {60, 90, 0.25}, {72, 127, 1.5}, {40, 30, 0.1}, {64, 70, 0.25},
};

std::vector<StereoSamples> renderPhrase(ClavSynth& clav, bool backwards)
{
    std::vector<StereoSamples> notes(clavPhrase.size());
    for (std::size_t n = 0; n < clavPhrase.size(); ++n) {
        const std::size_t i = backwards ? clavPhrase.size() - 1 - n : n;
        const auto [midi, velocity, seconds] = clavPhrase[i];
        notes[i] = *clav.render(midi, velocity, seconds, clavRate);
    }
    return notes;
}

TEST(ClavSynthTest, ANoteSoundsTheSameWhateverWasRenderedBefore)
{
    ClavSynth alone;
    const auto reference = renderPhrase(alone, false);
    ClavSynth reversed;
    EXPECT_EQ(renderPhrase(reversed, true), reference);
    EXPECT_EQ(renderPhrase(reversed, false), reference);

    // A head render and a full render running at once on one voice.
    ClavSynth shared;
    std::vector<StereoSamples> head, full;
    std::thread headRender([&] { head = renderPhrase(shared, true); });
    std::thread fullRender([&] { full = renderPhrase(shared, false); });
    headRender.join();
    fullRender.join();
    EXPECT_EQ(head, reference);
    EXPECT_EQ(full, reference);
}

// The synthesis must keep giving the samples it gave when the references were made.
TEST(ClavSynthTest, RendersMatchTheReference)
{
    for (const auto& [midi, velocity, seconds] : {std::tuple{40, 100, 0.2}, {60, 64, 0.05}, {84, 127, 0.02}}) {
        ClavSynth clav;
        const auto note = clav.render(midi, velocity, seconds, clavRate);
        ASSERT_TRUE(note.has_value());
        expectSamplesMatchReference("clav-" + std::to_string(midi), note->left, 11);
    }
}

} // namespace
} // namespace qv
