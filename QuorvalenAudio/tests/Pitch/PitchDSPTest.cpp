#include "PitchTestTones.h"

#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"
#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace qv {
namespace {

std::vector<float> sine(double frequency, double rate, std::size_t count, float amplitude = 0.5f)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / rate));
    return samples;
}

using testtones::centsBetween;

TEST(PitchDSPTest, A110HzSineAt44100FindsLag401AndRefinesItsFrequency)
{
    const auto block = sine(110, 44100, 4096);
    const auto result = PitchDSP::estimate(block, 44100, 25, 500, 0.15f);
    ASSERT_TRUE(result);
    // Whole lags alone would say 44100 / 401 = 109.98 Hz; the neighbours place the peak.
    EXPECT_EQ(result->lag, 401);
    EXPECT_GT(result->clarity, 0.99f);
    EXPECT_NEAR(centsBetween(result->frequency, 110), 0, 0.1);
    // A sine an octave or a twelfth up matches nowhere near as well.
    EXPECT_LT(result->shorterClarity, 0.5f);
}

TEST(PitchDSPTest, ReturnsNothingWithoutAPeriodicBlockOrWithUnusableBounds)
{
    const std::vector<float> zeros(4096, 0.0f);
    const auto sineBlock = sine(110, 44100, 4096);
    EXPECT_FALSE(PitchDSP::estimate({}, 44100, 25, 500, 0.15f));
    // Shorter than two of the shortest lags and two samples: no lag to try.
    EXPECT_FALSE(PitchDSP::estimate(std::span(sineBlock).first(2 * 88 + 1), 44100, 25, 500, 0.15f));
    EXPECT_FALSE(PitchDSP::estimate(zeros, 44100, 25, 500, 0.15f));
    // The threshold must be passed strictly: nothing reaches a clarity above 1.
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 25, 500, 1.0f));
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 0, 500, 0.15f));
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 25, -1, 0.15f));
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 25, std::nan(""), 0.15f));
    // A maximum above the sample rate reaches lag 0, where every block matches itself.
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 25, 50000, 0.15f));
    // A best value exactly at the threshold does not pass it.
    const auto found = PitchDSP::estimate(sineBlock, 44100, 25, 500, 0.0f);
    ASSERT_TRUE(found);
    EXPECT_FALSE(PitchDSP::estimate(sineBlock, 44100, 25, 500, found->clarity));
}

TEST(PitchDSPTest, OfEqualBestLagsTheShorterWins)
{
    // A pulse train of period 100 matches at 100 and 200 equally well (exactly 1).
    std::vector<float> pulses(4096, 0.0f);
    for (std::size_t i = 0; i < pulses.size(); i += 100)
        pulses[i] = 1.0f;
    const auto result = PitchDSP::estimate(pulses, 44100, 25, 500, 0.15f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->lag, 100);
}

TEST(PitchDSPTest, ChoosesTrueKeyMaximaNotTheSlopeFromLagZeroOrANoiseBump)
{
    // Late in a B0's decay the noise ripples the slope falling from lag 0 and puts bumps on
    // the rise to the period: neither may be taken for the period.
    constexpr double rate = 48000;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::vector<float> block(4096, 0.0f);
        testtones::addPluck(block, rate, testtones::frequencyOf(23), 0, 0.01);
        testtones::addNoise(block, std::pow(10.0, -50 / 20.0), seed);
        const auto result = PitchDSP::estimate(block, rate, 25, 500, 0.15f);
        if (result) {
            EXPECT_NEAR(centsBetween(result->frequency, testtones::frequencyOf(23)), 0, 30)
                << "seed " << seed << " clarity " << result->clarity;
        }
    }
}

TEST(PitchDSPTest, AWeakFundamentalUnderAStrongOctaveStillNamesTheFundamental)
{
    // The second harmonic 14 dB over the fundamental: half the period matches almost as well.
    constexpr double rate = 44100, f = 41.2;
    std::vector<float> block(4096);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        block[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * f * t)
                                      + 0.5 * std::sin(2 * std::numbers::pi * 2 * f * t + 0.4));
    }
    const auto result = PitchDSP::estimate(block, rate, 25, 500, 0.15f);
    ASSERT_TRUE(result);
    EXPECT_NEAR(centsBetween(result->frequency, f), 0, 1);
    // …and reports how well the octave up matches, for the analysis to weigh.
    EXPECT_EQ(result->shorterDivisor, 2);
    EXPECT_GT(result->shorterClarity, 0.85f);
}

class PitchAnalyzerRates : public testing::TestWithParam<double> {};

// Every open string of a five-string bass and up to G4, at every common device rate.
TEST_P(PitchAnalyzerRates, ReadsEveryNoteFromB0ToG4WithinATenthOfACent)
{
    const double rate = GetParam();
    for (const int midi : {23, 28, 33, 38, 43, 45, 55, 67}) {
        const double frequency = 440 * std::pow(2.0, (midi - 69) / 12.0);
        PitchAnalyzer analyzer(rate);
        const auto input = sine(frequency, rate, static_cast<std::size_t>(rate * 0.15));
        std::optional<PitchReading> last;
        analyzer.push(input.data(), static_cast<int>(input.size()), [&](const PitchReading& r) { last = r; });
        ASSERT_TRUE(last && last->estimate) << "MIDI " << midi << " at " << rate;
        EXPECT_LE(analyzer.analysisRate(), 48000.0);
        EXPECT_NEAR(centsBetween(last->estimate->frequency, frequency), 0, 0.1)
            << "MIDI " << midi << " at " << rate;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceRates, PitchAnalyzerRates,
                         testing::Values(44100.0, 48000.0, 88200.0, 96000.0));

TEST(PitchAnalyzerTest, GatesQuietWindowsAsSilenceAndReportsEveryHop)
{
    PitchAnalyzer analyzer(48000);
    // RMS of a sine is amplitude / √2: 0.0014 does not pass the absolute floor, 0.002 does.
    for (const auto& [amplitude, silent] : {std::pair{0.0014f, true}, std::pair{0.002f, false}}) {
        analyzer.reset();
        const auto input = sine(110, 48000, 8192, amplitude);
        int readings = 0;
        bool lastSilent = !silent;
        analyzer.push(input.data(), 8192, [&](const PitchReading& r) {
            ++readings;
            lastSilent = r.isSilent;
        });
        EXPECT_EQ(readings, 8192 / PitchAnalyzer::hopFrames);
        EXPECT_EQ(lastSilent, silent) << amplitude;
    }
}

TEST(PitchAnalyzerTest, AfterAGapWaitsForAFullWindow)
{
    PitchAnalyzer analyzer(48000);
    const auto input = sine(110, 48000, PitchAnalyzer::windowFrames);
    analyzer.restartAfterGap();
    int readings = 0;
    analyzer.push(input.data(), PitchAnalyzer::windowFrames - 1, [&](const PitchReading&) { ++readings; });
    EXPECT_EQ(readings, 0);
    std::optional<PitchReading> first;
    analyzer.push(input.data() + PitchAnalyzer::windowFrames - 1, 1,
                  [&](const PitchReading& r) { first = r; });
    ASSERT_TRUE(first && first->estimate);
    EXPECT_NEAR(centsBetween(first->estimate->frequency, 110), 0, 0.1);
}

TEST(DecimatorTest, PassesTheBassAndRemovesWhatWouldFoldDown)
{
    EXPECT_EQ(Decimator::factorFor(44100, 48000), 1);
    EXPECT_EQ(Decimator::factorFor(48000, 48000), 1);
    EXPECT_EQ(Decimator::factorFor(88200, 48000), 2);
    EXPECT_EQ(Decimator::factorFor(96000, 48000), 2);
    EXPECT_EQ(Decimator::factorFor(192000, 48000), 4);
    const auto level = [](double frequency) {
        Decimator decimator(2);
        const auto input = sine(frequency, 96000, 9600, 1.0f);
        std::vector<float> output(input.size() / 2 + 1);
        const int count = decimator.process(input.data(), static_cast<int>(input.size()), output.data());
        double peak = 0;
        for (int i = count / 2; i < count; ++i)
            peak = std::max(peak, double(std::fabs(output[static_cast<std::size_t>(i)])));
        return peak;
    };
    EXPECT_NEAR(level(100), 1.0, 0.01);
    EXPECT_LT(level(40000), 0.01); // would fold to 8 kHz
}

} // namespace
} // namespace qv
