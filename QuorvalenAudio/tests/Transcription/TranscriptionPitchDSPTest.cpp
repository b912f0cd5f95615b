/*
 * Checks the pitch estimate for a single window of samples and the tempo estimate for a list of
 * onset times. Both answer with an optional, so the cases divide into accurate results and inputs
 * that must give none. For pitch, two periods have to fit the window, which ties window length and
 * sample rate to the lowest frequency that can be found.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/TempoEstimate.h"
#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qv {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(TranscriptionPitchDSPTest, FindsASineWithFullClarityAwayFromTheSearchEdge)
{
    // At 44100 Hz, 2822 samples last 64 ms and hold two periods down to about 31 Hz, so the
    // requested 40 Hz bounds the search and 110 Hz lies well clear of it.
    const auto window = takes::sine(110, 44100, 2822);
    const auto result = TranscriptionPitchDSP::estimate(window, 44100, 40, 500, 0, 0.9f);
    ASSERT_TRUE(result);
    EXPECT_NEAR(1200 * std::log2(result->frequency / 110), 0, 1);
    EXPECT_GT(result->clarity, 0.99f);
    EXPECT_FALSE(result->isAtSearchBoundary);
}

TEST(TranscriptionPitchDSPTest, AShortWindowRaisesTheLowestFrequencyAndMarksTonesNearIt)
{
    // Two periods of 96 Hz fill 1000 samples at 48 kHz: 100 Hz lies within 6 % of that edge.
    const auto result =
        TranscriptionPitchDSP::estimate(takes::sine(100, 48000, 1000), 48000, 40, 500, 0, 0.9f);
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->frequency, 100, 1);
    EXPECT_TRUE(result->isAtSearchBoundary);
}

TEST(TranscriptionPitchDSPTest, PrefersTheShortestPeriodOverAsGoodMultiples)
{
    // Lags of 1, 2 and 3 periods of a pure tone all fit almost perfectly.
    const auto result = TranscriptionPitchDSP::estimate(takes::sine(200, 8000, 1024), 8000, 40, 450, 0, 0.9f);
    // The period is 40 samples, and its multiples 80, 120, 160 and 200 also lie in the search
    // range; settling on 80 would read 100 Hz.
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->frequency, 200, 1);
}

TEST(TranscriptionPitchDSPTest, RefusesWhatItCannotMeasure)
{
    const auto tone = takes::sine(110, 44100, 2822);
    const std::vector<float> silence(2822, 0.0f);
    const std::span<const float> short63 = std::span(tone).first(63);
    struct Case {
        const char* what;
        std::span<const float> samples;
        double rate, low, high;
        float threshold, ratio;
    };
    // Each row spoils one argument. The range of 10 to 30 Hz is in order, yet this window measures
    // nothing under about 31.25 Hz, so no frequency is left to search.
    const Case cases[] = {
        {"63 samples", short63, 44100, 40, 500, 0, 0.9f},
        {"silence", silence, 44100, 40, 500, 0, 0.9f},
        {"no rate", tone, 0, 40, 500, 0, 0.9f},
        {"rate not a number", tone, nan, 40, 500, 0, 0.9f},
        {"bounds reversed", tone, 44100, 500, 40, 0, 0.9f},
        {"bound not a number", tone, 44100, nan, 500, 0, 0.9f},
        {"highest under the window's lowest", tone, 44100, 10, 30, 0, 0.9f},
        {"threshold unreachable", tone, 44100, 40, 500, 1.0f, 0.9f},
        {"ratio above every candidate", tone, 44100, 40, 500, 0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(TranscriptionPitchDSP::estimate(c.samples, c.rate, c.low, c.high, c.threshold, c.ratio))
            << c.what;
    }
    // 64 samples is the smallest window analysed.
    EXPECT_TRUE(TranscriptionPitchDSP::estimate(takes::sine(1000, 8000, 64), 8000, 100, 2000, 0, 0.9f));
}

TEST(TranscriptionPitchDSPTest, LowestFrequencyFitsTwoPeriods)
{
    EXPECT_EQ(TranscriptionPitchDSP::lowestFrequency(4, 44100), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TranscriptionPitchDSP::lowestFrequency(1024, 0), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(TranscriptionPitchDSP::lowestFrequency(1024, 44100), 86.1328125);
    // Half of 5 rounds down to a longest period of 2 samples, giving 8000 / 2 = 4000 Hz and not 2
    // * 8000 / 5 = 3200.
    EXPECT_DOUBLE_EQ(TranscriptionPitchDSP::lowestFrequency(5, 8000), 4000);
}

TEST(TempoEstimateTest, FoldsTheFittedTempoIntoItsRange)
{
    const auto every = [](double interval, int count) {
        std::vector<double> onsets;
        for (int i = 0; i < count; ++i) {
            onsets.push_back(i * interval);
        }
        return onsets;
    };
    struct Case {
        const char* what;
        std::vector<double> onsets;
        std::optional<double> tempo;
    };
    // Halving or doubling brings a tempo to at least 60 and below 140: 240 becomes 120, 50 becomes
    // 100 and 140 itself 70. With the repeated onset, the mean gap of 0.375 s would give 160,
    // folded to 80, so the expected 120 rules out a plain average. The last row is 60 / 0.51
    // rounded to two decimals.
    const Case cases[] = {
        {"half seconds", {0, 0.5, 1.0, 1.5}, 120},
        {"reversed", {1.5, 1.0, 0.5, 0}, 120},
        {"three onsets", {0, 0.5, 1.0}, std::nullopt},
        {"quarter seconds halved", every(0.25, 8), 120},
        {"1.2 s doubled", every(1.2, 5), 100},
        {"exactly 140 halved", every(60.0 / 140, 6), 70},
        {"exactly 60 kept", every(1.0, 5), 60},
        {"a repeated onset still fits", {0, 0.5, 0.5, 1.0, 1.5}, 120},
        {"all equal", {2, 2, 2, 2}, std::nullopt},
        {"two decimals", {0, 0.51, 1.02, 1.53}, 117.65},
    };
    for (const Case& c : cases) {
        const auto tempo = TempoEstimate::estimate(c.onsets);
        ASSERT_EQ(tempo.has_value(), c.tempo.has_value()) << c.what;
        if (tempo) {
            EXPECT_DOUBLE_EQ(*tempo, *c.tempo) << c.what;
        }
    }
}

} // namespace
} // namespace qv
