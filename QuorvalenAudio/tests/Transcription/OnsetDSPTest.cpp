/*
 * Checks the onset detector, which measures novelty in a frequency band frame by frame and queues
 * the attacks it finds, and the transform beneath it. The signals are mostly short noise bursts at
 * known times, so each expected onset can be compared with where its burst begins. Found onsets
 * wait in a ring of limited size until they are drained, and tests either drain after each block
 * or let the ring fill up on purpose. Results must not depend on how the samples are cut into
 * blocks.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Dsp/RealFFT.h"
#include "QuorvalenAudio/Transcription/OnsetDSP.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace qv {
namespace {

// Decaying noise bursts starting at the given times: broadband attacks the band sees.
std::vector<float> bursts(double rate, double seconds, const std::vector<double>& starts)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.0f);
    // The fixed seed makes every call draw the same noise, so runs can be repeated and two calls
    // with equal counts of bursts have the same burst shapes.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (const double start : starts) {
        for (auto i = static_cast<std::size_t>(start * rate); i < samples.size(); ++i) {
            const double t = double(i) / rate - start;
            // With a time constant of 20 ms, a burst has fallen to e^−5, under 1 %, after 0.1 s,
            // so cutting it there makes no second attack.
            if (t > 0.1) {
                break;
            }
            samples[i] += noise(random) * static_cast<float>(std::exp(-t / 0.02));
        }
    }
    return samples;
}

std::vector<OnsetDSP::Onset> detect(OnsetDSP& detector, const std::vector<float>& samples, std::size_t block)
{
    std::vector<OnsetDSP::Onset> onsets;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        detector.process(std::span(samples).subspan(at, std::min(block, samples.size() - at)));
        // Draining after each block keeps the ring from filling, so this helper does not lose
        // onsets however long the signal is.
        detector.drainOnsets(onsets);
    }
    return onsets;
}

TEST(RealFFTTest, GivesThePlainTransformSum)
{
    EXPECT_FALSE(Dsp::RealFFT::create(1));
    auto fft = Dsp::RealFFT::create(64);
    ASSERT_TRUE(fft);
    // A cosine of amplitude 1 in bin 5 sums to 64 / 2.
    std::vector<float> input(64);
    for (std::size_t n = 0; n < input.size(); ++n) {
        // Exactly five periods fit into 64 samples, so no energy leaks into the neighbouring bins
        // and bin 4 stays near zero.
        input[n] = static_cast<float>(std::cos(2 * std::numbers::pi * 5 * double(n) / 64));
    }
    // A real input of 64 samples has 64 / 2 + 1 = 33 distinct bins.
    std::vector<float> magnitudes(33);
    fft->magnitudes(input, magnitudes, 1.0f);
    EXPECT_NEAR(magnitudes[5], 32, 1e-3);
    EXPECT_NEAR(magnitudes[4], 0, 1e-3);
}

TEST(OnsetDSPTest, RefusesUnusableConfigurationsAndRates)
{
    // Changes a copy of the standard configuration, so each case differs from a valid one only in
    // what it names.
    const auto with = [](auto change) {
        OnsetDSP::Configuration configuration = OnsetDSP::Configuration::standard;
        change(configuration);
        return configuration;
    };
    using C = OnsetDSP::Configuration;
    struct Case {
        const char* what;
        C configuration;
        double rate;
    };
    const Case cases[] = {
        {"no rate", C::standard, 0},
        {"infinite rate", C::standard, std::numeric_limits<double>::infinity()},
        {"frame not a power of two", with([](C& c) {
             c.fftSize = 1000;
             c.hopSize = 250;
         }),
         48000},
        {"frame under 64", with([](C& c) {
             c.fftSize = 32;
             c.hopSize = 8;
         }),
         48000},
        {"hop not dividing", with([](C& c) { c.hopSize = 300; }), 48000},
        {"hop above frame", with([](C& c) { c.hopSize = 2048; }), 48000},
        {"even history", with([](C& c) { c.medianWindow = 16; }), 48000},
        {"history of 1", with([](C& c) { c.medianWindow = 1; }), 48000},
        {"band reversed", with([](C& c) {
             c.bandLowHz = 4000;
             c.bandHighHz = 400;
         }),
         48000},
        {"band above half the rate", with([](C& c) {
             c.bandLowHz = 5000;
             c.bandHighHz = 6000;
         }),
         8000},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(OnsetDSP::create(c.configuration, c.rate)) << c.what;
    }
    const auto detector = OnsetDSP::create(C::standard, 48000);
    ASSERT_TRUE(detector);
    // A frame of 1024 samples at 48000 Hz has bins 46.875 Hz apart, so bins 8 to 86 span 375 to
    // 4031.25 Hz.
    EXPECT_EQ(detector->binLow(), 8);
    EXPECT_EQ(detector->binHigh(), 86);
    // A band reaching past half the rate is cut at the last bin below it.
    const auto clipped = OnsetDSP::create(with([](C& c) { c.bandHighHz = 20000; }), 8000);
    ASSERT_TRUE(clipped);
    // Bin 512 would be half the rate, so the last bin below it is 511.
    EXPECT_EQ(clipped->binHigh(), 511);
}

TEST(OnsetDSPTest, FindsEachAttackOnceWhateverTheBlockSize)
{
    const std::vector<double> starts{0.3, 0.6, 0.9, 1.25, 1.5};
    const auto samples = bursts(48000, 2.0, starts);
    std::vector<std::vector<OnsetDSP::Onset>> found;
    // The sizes cover single samples, one that does not divide the frame, a quarter of a frame and
    // several frames at once.
    for (const std::size_t block : {std::size_t{1}, std::size_t{100}, std::size_t{256}, std::size_t{4096}}) {
        auto detector = OnsetDSP::create(OnsetDSP::Configuration::standard, 48000);
        found.push_back(detect(*detector, samples, block));
    }
    ASSERT_EQ(found.front().size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(found.front()[i].time, starts[i], 0.015) << i;
        EXPECT_GT(found.front()[i].strength, 0.0f);
    }
    for (const auto& onsets : found) {
        // Equality is exact, in times and strengths: the detector must do the same arithmetic
        // however the samples arrive.
        EXPECT_EQ(onsets, found.front());
    }
}

TEST(OnsetDSPTest, NothingBeforeAWholeFrameAndSilenceGivesNoNovelty)
{
    auto detector = OnsetDSP::create(OnsetDSP::Configuration::standard, 48000);
    // One sample short of a frame of 1024, so nothing is analysed and both extremes keep their
    // starting values.
    const auto tone = takes::sine(1000, 48000, 1023);
    detector->process(tone);
    EXPECT_EQ(detector->highestBandEnergy(), 0.0f);
    EXPECT_EQ(detector->lowestNoiseFloor(), std::numeric_limits<float>::max());
    const std::vector<float> silence(48000, 0.0f);
    // The first frames still contain the tone. Its fall into silence must not count as an attack,
    // since novelty is about rising energy.
    detector->process(silence);
    EXPECT_EQ(detector->lastFlux(), 0.0f);
    EXPECT_EQ(detector->pendingOnsetCount(), 0);
}

TEST(OnsetDSPTest, KeepsTheMinimumSpacingBetweenOnsets)
{
    // The second attack, 40 ms after the first, is stronger but too close.
    auto samples = bursts(48000, 1.0, {0.3});
    const auto louder = bursts(48000, 1.0, {0.34});
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] += 3 * louder[i];
    }
    auto detector = OnsetDSP::create(OnsetDSP::Configuration::standard, 48000);
    const auto onsets = detect(*detector, samples, 512);
    // The first attack wins: the louder one inside the minimum spacing neither replaces it nor
    // adds a second onset.
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0].time, 0.3, 0.015);
}

TEST(OnsetDSPTest, AFullRingDropsTheOldestOnset)
{
    // The first candidate a history of 17 hops of 32 ms can centre lies at 0.352 s.
    std::vector<double> starts;
    // One attack more than the ring's 64 places, each 0.5 s apart so that none is lost to the
    // minimum spacing.
    for (int i = 0; i < 65; ++i) {
        starts.push_back(0.6 + 0.5 * i);
    }
    const auto samples = bursts(8000, 0.6 + 0.5 * 65 + 0.5, starts);
    auto detector = OnsetDSP::create(OnsetDSP::Configuration::standard, 8000);
    // The whole signal goes in without draining, which is what makes the ring overflow.
    detector->process(samples);
    EXPECT_EQ(detector->pendingOnsetCount(), 64);

    EXPECT_EQ(detector->droppedOnsets(), 1);
    const auto onsets = detector->drainOnsets();
    ASSERT_EQ(onsets.size(), 64u);
    // The front is now the second attack, at 1.1 s: the first was given up to make room for the
    // newest.
    EXPECT_NEAR(onsets.front().time, starts[1], 0.05);
    EXPECT_EQ(detector->pendingOnsetCount(), 0);
    EXPECT_GT(detector->lastThreshold(), 0.0f);

    detector->reset();
    EXPECT_EQ(detector->droppedOnsets(), 0);
    EXPECT_EQ(detector->lastThreshold(), 0.0f);
    EXPECT_EQ(detector->lastFlux(), 0.0f);
    // One second holds only the attack at 0.6 s, as the next comes at 1.1 s. Finding it at its old
    // time shows that the reset also restarts the clock.
    detector->process(std::span(samples).first(static_cast<std::size_t>(8000 * 1.0)));
    const auto again = detector->drainOnsets();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0].time, starts[0], 0.05);
}

TEST(OnsetDSPTest, AGridWithoutPeriodIsNoGrid)
{
    const auto samples = bursts(48000, 2.0, {0.3, 0.7, 1.1, 1.5});
    OnsetDSP::Configuration gridless = OnsetDSP::Configuration::standard;
    // The period is zero but the other values are not, so a detector that still applied the grid
    // would be likely to give different onsets.
    gridless.grid = OnsetDSP::Grid{0, 0.05, 0.1f, 1.0f, 1, 0};
    auto plain = OnsetDSP::create(OnsetDSP::Configuration::standard, 48000);
    auto zeroPeriod = OnsetDSP::create(gridless, 48000);
    EXPECT_EQ(detect(*plain, samples, 4096), detect(*zeroPeriod, samples, 4096));
}

TEST(OnsetDSPTest, OnTheGridTheThresholdIsScaled)
{
    // A threshold no novelty reaches lets attacks through only where the grid scales it away.
    const auto samples = bursts(48000, 2.4, {0.4, 0.8, 1.2, 1.6, 2.0});
    OnsetDSP::Configuration strict = OnsetDSP::Configuration::standard;
    strict.thresholdDelta = 2.0f;
    OnsetDSP::Configuration onGrid = strict;
    // The period of 0.4 s equals the distance between the attacks, so all five fall on the grid,
    // while the detector without one finds none.
    onGrid.grid = OnsetDSP::Grid{0.4, 0.03, 0.0f, 1.0f, 8, 0};
    auto without = OnsetDSP::create(strict, 48000);
    auto with = OnsetDSP::create(onGrid, 48000);
    EXPECT_TRUE(detect(*without, samples, 4096).empty());
    EXPECT_EQ(detect(*with, samples, 4096).size(), 5u);
}

} // namespace
} // namespace qv
