#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/SpectralFlux.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SpectralFluxTest, NeedsAUsableRateAndSpansTheBandAtIt)
{
    EXPECT_FALSE(SpectralFlux::create(0));
    EXPECT_FALSE(SpectralFlux::create(-8000));
    const auto at44 = SpectralFlux::create(44100);
    ASSERT_TRUE(at44);
    EXPECT_EQ(at44->low(), 2);
    EXPECT_EQ(at44->high(), 24);
    const auto at8 = SpectralFlux::create(8000);
    ASSERT_TRUE(at8);
    EXPECT_EQ(at8->low(), 12);
    EXPECT_EQ(at8->high(), 127);
}

TEST(SpectralFluxTest, MeasuresOnlyWhatChangesAfterAPrimingSpectrum)
{
    // Silence, then a 1 kHz tone from sample 2000 on.
    std::vector<float> take(4000, 0.0f);
    const auto tone = takes::sine(1000, 8000, 2000);
    std::copy(tone.begin(), tone.end(), take.begin() + 2000);
    auto meter = SpectralFlux::create(8000);
    ASSERT_TRUE(meter);
    // Too near either end: nothing measured and nothing primed.
    EXPECT_EQ(meter->process(take, 127), (std::pair{0.0f, 0.0f}));
    EXPECT_EQ(meter->process(take, 3873), (std::pair{0.0f, 0.0f}));
    EXPECT_EQ(meter->process(take, 2500), (std::pair{0.0f, 0.0f}));
    // The same steady tone again has energy but no flux.
    const auto [steadyFlux, energy] = meter->process(take, 2500);
    EXPECT_NEAR(energy, 0.25f,
                0.01f); // a Hann-windowed sine of 0.5 spreads 0.125 over three bins, halved on the sides
    EXPECT_NEAR(steadyFlux, 0, 1e-6f);
    // Silence after it: no flux at all, and the tone coming back is all flux.
    EXPECT_EQ(meter->process(take, 1000), (std::pair{0.0f, 0.0f}));
    const auto [onsetFlux, onsetEnergy] = meter->process(take, 2500);
    EXPECT_NEAR(onsetFlux, 1, 1e-5f);
    EXPECT_NEAR(onsetEnergy, energy, 1e-6f);
}

TEST(SpectralFluxTest, IgnoresTheBandWhenItIsFarBelowItsRecentPeak)
{
    std::vector<float> take = takes::sine(1000, 8000, 2000, 8.0f);
    const auto faint = takes::sine(1000, 8000, 2000, 0.1f);
    take.insert(take.end(), faint.begin(), faint.end());
    auto meter = SpectralFlux::create(8000);
    ASSERT_TRUE(meter);
    meter->process(take, 500);
    meter->process(take, 1000); // the peak: about 4
    std::vector<float> silence(take.size(), 0.0f);
    meter->process(silence, 2000);
    // Above the absolute floor of 0.02, a clear rise after silence, yet below 2 % of the peak.
    const auto [flux, energy] = meter->process(take, 3000);
    EXPECT_NEAR(energy, 0.05f, 0.002f);
    EXPECT_EQ(flux, 0.0f);
}

} // namespace
} // namespace qv
