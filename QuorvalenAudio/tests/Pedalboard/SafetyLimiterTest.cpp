/*
 * Runs sines, a lone spike and constant blocks through SafetyLimiter in place, checking that
 * output stays at or under the ceiling, that a signal within full scale is untouched, and that the
 * gain recovers exponentially. Each limiter is prepared before its first process call, and each
 * amplitude gets a new one, so no reduced gain carries over.
 */
#include "QuorvalenAudio/Pedalboard/SafetyLimiter.h"

#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv {
namespace {

using test::rate;

std::vector<float> sine(float amplitude, std::size_t frames)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] =
            amplitude
            * static_cast<float>(std::sin(2 * std::numbers::pi * 110.0 * static_cast<double>(i) / rate));
    return samples;
}

float peak(const std::vector<float>& samples, std::size_t from = 0)
{
    float result = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i)
        result = std::max(result, std::fabs(samples[i]));
    return result;
}

TEST(SafetyLimiter, NothingLeavesBeyondFullScaleWhateverComesIn)
{
    // The gain for 3e38 is about 3.3e-39, below the smallest normal float; flushed to zero it
    // would silence the output, which the 0.99 check catches.
    for (const float amplitude : {1.0001f, 2.0f, 1e6f, 1e30f, 3e38f}) {
        SafetyLimiter limiter;
        limiter.prepare(rate);
        auto samples = sine(amplitude, 4800);
        // At 48 kHz the sine has reached only about 0.24 of its amplitude here, so the spike jumps
        // in one sample, and to the negative side.
        samples[17] = -amplitude; // a lone spike
        limiter.process(samples.data(), static_cast<int>(samples.size()));
        EXPECT_LE(peak(samples), SafetyLimiter::ceiling) << amplitude;
        EXPECT_GT(peak(samples), 0.99f) << "limited to full scale, not silenced: " << amplitude;
    }
}

TEST(SafetyLimiter, ASignalWithinFullScalePassesBitForBit)
{
    SafetyLimiter limiter;
    limiter.prepare(rate);
    const auto original = sine(1.0f, 4800);
    auto samples = original;
    limiter.process(samples.data(), static_cast<int>(samples.size()));
    EXPECT_EQ(samples, original);
}

TEST(SafetyLimiter, TheGainComesBackOverTheReleaseTime)
{
    SafetyLimiter limiter;
    limiter.prepare(rate);
    std::vector<float> burst(480, 4.0f);
    limiter.process(burst.data(), 480);
    EXPECT_FLOAT_EQ(limiter.gain(), 0.25f);
    // 0.5 needs no limiting, so only the release moves the gain: the missing 0.75 shrinks to
    // 0.75/e, about 0.276, giving 0.724.
    std::vector<float> quiet(static_cast<std::size_t>(rate * SafetyLimiter::releaseSeconds), 0.5f);
    limiter.process(quiet.data(), static_cast<int>(quiet.size()));
    // One time constant: 63 % of the way back.
    EXPECT_NEAR(limiter.gain(), 1.0f - 0.75f * std::exp(-1.0f), 1e-3f);
    std::vector<float> later(static_cast<std::size_t>(rate), 0.5f);
    limiter.process(later.data(), static_cast<int>(later.size()));
    EXPECT_NEAR(later.back(), 0.5f, 1e-4f);
    limiter.reset();
    EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
} // namespace qv
