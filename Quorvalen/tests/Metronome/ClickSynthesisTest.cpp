/*
 * Checks the click buffers that ClickSynthesis makes, sample by sample where the formula is known,
 * and the mapping from sound names to indexes. The first test pins lengths and starting values,
 * the second the envelope and the range, and the third the inputs that name no sound or leave no
 * frames.
 */
#include "Metronome/ClickSynthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

TEST(ClickSynthesisTest, LengthsAndFirstFramesAt44100)
{
    struct Case {
        int sound;
        std::size_t frames;
    };
    // A length is the sound's duration times the rate, cut to whole frames: 0.025 s at 44100 gives
    // 1102.5, so sound 3 has 1102.
    for (const Case each : {Case{0, 882}, Case{1, 1323}, Case{2, 1764}, Case{3, 1102}}) {
        const auto buffer = ClickSynthesis::makeClickBuffer(each.sound, 44100.0f, 1000.0f, 0.6f);
        EXPECT_EQ(buffer.size(), each.frames) << each.sound;
        if (each.sound != 3) {
            EXPECT_EQ(buffer.front(), 0.0f) << each.sound;
        }
    }
    // The rimshot starts on its first noise value, about −0.478, weighted 0.7.
    const std::uint32_t state = 2654435769u * 1664525u + 1013904223u;
    const float noise = static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f;
    EXPECT_NEAR(noise, -0.478f, 0.001f);
    EXPECT_FLOAT_EQ(ClickSynthesis::makeClickBuffer(3, 44100.0f, 1000.0f, 0.6f).front(), 0.7f * noise * 0.6f);
}

TEST(ClickSynthesisTest, ClickEnvelopeFallsLinearlyAndLoudClicksStayInRange)
{
    const auto click = ClickSynthesis::makeClickBuffer(0, 44100.0f, 1000.0f, 0.6f);
    // A quarter period in (11.025 frames at 1 kHz) the sine is near its peak.
    const float t = 11.0f / 44100.0f;
    // At frame 11 the sine is about 1 and the envelope 1 - 0.000249 / 0.020, about 0.988, so the
    // sample is near 0.59.
    EXPECT_FLOAT_EQ(click[11], std::sin(6.283185f * 1000.0f * t) * (1.0f - t / 0.020f) * 0.6f);
    EXPECT_LT(std::abs(click.back()), 0.01f);
    for (int sound = 0; sound < ClickSynthesis::soundCount; ++sound) {
        const auto loud = ClickSynthesis::makeClickBuffer(sound, 48000.0f, 800.0f, 4.0f);
        EXPECT_TRUE(std::all_of(loud.begin(), loud.end(), [](float v) { return v >= -1.0f && v <= 1.0f; }));
        EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 1.0f) << sound;
    }
}

TEST(ClickSynthesisTest, NamesAndRatesWithoutFrames)
{
    EXPECT_EQ(ClickSynthesis::soundIndex("click"), 0);
    EXPECT_EQ(ClickSynthesis::soundIndex("rimshot"), 3);
    for (const char* other : {"Click", "", "bell"}) {
        EXPECT_EQ(ClickSynthesis::soundIndex(other), 4) << other;
        EXPECT_EQ(ClickSynthesis::playableIndex(ClickSynthesis::soundIndex(other)), 0);
    }
    // At a rate of 10 the click's 0.020 s come to 0.2 frames, which is cut to none.
    EXPECT_TRUE(ClickSynthesis::makeClickBuffer(0, 10.0f, 1000.0f, 0.6f).empty());
    EXPECT_TRUE(ClickSynthesis::makeClickBuffer(0, 0.0f, 1000.0f, 0.6f).empty());
}

} // namespace
} // namespace qv
