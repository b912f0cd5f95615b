#include "PitchTestTones.h"

#include "QuorvalenAudio/Pitch/HarmonicFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

namespace qv {
namespace {

using namespace testtones;

TEST(HarmonicFitTest, FindsTheNoteFromAnEstimateSomeCentsOff)
{
    // The lowest notes' harmonics lie under three bins apart in a 4096-sample window at
    // 48 kHz, a bright note has more harmonics than are fitted, and a window may be longer.
    struct Case {
        int midi;
        double rate;
        int frames;
        int harmonics;
        double estimateCents;
    };
    for (const auto& c :
         {Case{23, 48000, 4096, 6, 5}, Case{23, 44100, 4096, 1, -8}, Case{28, 48000, 6144, 24, 3},
          Case{43, 44100, 8192, 6, -12}, Case{67, 48000, 4096, 6, 4}}) {
        const double truth = frequencyOf(c.midi);
        std::vector<float> input(static_cast<std::size_t>(c.frames), 0.0f);
        addPluck(input, c.rate, truth, 0, 0.5, c.harmonics, 0.6);
        HarmonicFit fit(c.rate, 8192);
        const auto found = fit.refine(input, frequencyOf(c.midi, c.estimateCents));
        ASSERT_TRUE(found) << c.midi;
        EXPECT_LT(std::fabs(centsBetween(*found, truth)), 0.05) << c.midi << " at " << c.rate;
    }
}

TEST(HarmonicFitTest, FitsNothingFarFromTheEstimateOrLongerThanItsWindow)
{
    constexpr double rate = 48000;
    std::vector<float> input(8192, 0.0f);
    addPluck(input, rate, frequencyOf(33), 0, 0.5);
    HarmonicFit fit(rate, 4096);
    EXPECT_FALSE(fit.refine(std::span(input).first(4096), frequencyOf(33, 40)));
    EXPECT_FALSE(fit.refine(input, frequencyOf(33)));
    EXPECT_FALSE(fit.refine(std::span(input).first(4096), 0));
}

} // namespace
} // namespace qv
