/*
 * Feeds StageHealth constant blocks with a stated input peak and run time, and checks which fault
 * it reports and how soon. The table cases each start with a new object and run for up to two
 * seconds of audio. The last test keeps one object throughout, so its steps depend on their order:
 * short disturbances first, then a lasting fault, then the rearm.
 */
#include "QuorvalenAudio/Pedalboard/StageHealth.h"

#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace qv {
namespace {

using test::rate;
constexpr int slice = 256; // 5.33 ms

struct Run {
    float inputPeak = 0.5f;
    float output = 0.5f;
    double runSeconds = 0.0;
};

// Feeds `seconds` of identical runs; returns the verdict and when it came (in seconds, or -1).
std::pair<StageFault, double> feed(StageHealth& health, const Run& run, double seconds)
{
    const std::vector<float> output(slice, run.output);
    double elapsed = 0.0;
    while (elapsed < seconds) {
        // Counted before the block is judged, so a verdict on the first run comes at 5.33 ms, not
        // 0.
        elapsed += slice / rate;
        if (health.record(run.inputPeak, output.data(), slice, rate, run.runSeconds) != StageFault::none)
            return {health.fault(), elapsed};
    }
    return {StageFault::none, -1.0};
}

struct Case {
    const char* name;
    Run run;
    StageFault expected;
    // Read only when a fault is expected. Verdicts fall on whole slices: 0.31 allows 58 runs
    // (0.309 s), and 0.02 allows three.
    double within; // seconds of audio
};

class StageHealthCases : public testing::TestWithParam<Case> {};

TEST_P(StageHealthCases, JudgesOnlyWhatLasts)
{
    const auto& param = GetParam();
    StageHealth health;
    const auto [fault, at] = feed(health, param.run, 2.0);
    EXPECT_EQ(fault, param.expected);
    if (param.expected != StageFault::none) {
        EXPECT_LE(at, param.within);
    }
}

const float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Runs, StageHealthCases,
    testing::Values(
        Case{"clean", {}, StageFault::none, 0.0},
        Case{"atTheLimit", {0.5f, StageHealth::loudPeak, 0.0}, StageFault::none, 0.0},
        Case{"loud", {0.5f, 20.0f, 0.0}, StageFault::tooLoud, 0.31},
        Case{"loudBecauseItsInputWas", {20.0f, 20.0f, 0.0}, StageFault::none, 0.0},
        Case{"notANumber", {0.5f, nan, 0.0}, StageFault::nonFinite, 0.16},
        Case{"infinite", {0.5f, std::numeric_limits<float>::infinity(), 0.0}, StageFault::nonFinite, 0.16},
        Case{"slow", {0.5f, 0.5f, 0.05}, StageFault::tooSlow, 0.02},
        Case{"busyButInTime", {0.5f, 0.5f, 0.005}, StageFault::none, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StageHealth, ShortBurstsStartAfreshAndAVerdictStaysUntilRearmed)
{
    StageHealth health;
    const std::vector<float> loud(slice, 20.0f), quiet(slice, 0.1f);
    // The bursts add up to over 4 s of loud audio, far past the 0.31 s that brings a verdict, so
    // this fails if quiet runs don't clear the count.
    for (int burst = 0; burst < 20; ++burst) {
        for (int i = 0; i < 40; ++i) // 0.21 s loud
            health.record(0.1f, loud.data(), slice, rate, 0.0);
        for (int i = 0; i < 20; ++i)
            health.record(0.1f, quiet.data(), slice, rate, 0.0);
    }
    EXPECT_EQ(health.fault(), StageFault::none);
    // One late run among quick ones, however late, is the machine, not the plug-in.
    for (int i = 0; i < 50; ++i)
        health.record(0.1f, quiet.data(), slice, rate, i % 2 == 0 ? 0.5 : 0.0);
    // The 25 late runs average out at 0.25 s per 5.33 ms slice over all 50, so a judge of the mean
    // would fail here.
    EXPECT_EQ(health.fault(), StageFault::none);

    EXPECT_EQ(feed(health, {0.1f, nan, 0.0}, 1.0).first, StageFault::nonFinite);
    EXPECT_FALSE(health.admits());
    health.record(0.1f, quiet.data(), slice, rate, 0.0);
    EXPECT_EQ(health.fault(), StageFault::nonFinite);
    health.rearm();
    EXPECT_EQ(health.fault(), StageFault::nonFinite) << "lifted by the render thread at its next run";
    // This call is what lifts the verdict: rearm() alone left fault() unchanged, and admits()
    // without a rearm refused above. The check of fault() must therefore come after it.
    EXPECT_TRUE(health.admits());
    EXPECT_EQ(health.fault(), StageFault::none);
    // 0.05 s is ten bad runs, too few for a verdict unless some were still counted from before the
    // rearm.
    EXPECT_EQ(feed(health, {0.1f, nan, 0.0}, 0.05).first, StageFault::none) << "judging starts afresh";
}

} // namespace
} // namespace qv
