#include "QuorvalenAudio/Pitch/PhaseRefiner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace qv {
namespace {

constexpr double refinerRate = 48000;
constexpr int refinerHop = 1024;

double refinedCents(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

// Harmonics 1-6 at 1/k, the frequency stepping to `moved` Hz after `moveSeconds`, over white
// noise `noiseDb` under the fundamental (a fixed generator, so every run hears the same noise).
std::vector<float> tone(double frequency, double seconds, double noiseDb, double moved = 0,
                        double moveSeconds = 1e9)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * refinerRate));
    std::uint32_t state = 12345;
    const double noise = 0.1 * std::pow(10.0, noiseDb / 20) * std::sqrt(3.0);
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / refinerRate;
        double value = 0;
        for (int k = 1; k <= 6; ++k)
            value += 0.1 / k * std::sin(k * phase);
        state = state * 1664525u + 1013904223u;
        value += noise * (2.0 * state / 4294967296.0 - 1.0);
        samples[i] = static_cast<float>(value);
        const double f = t >= moveSeconds ? moved : frequency;
        phase = std::fmod(phase + 2 * std::numbers::pi * f / refinerRate, 2 * std::numbers::pi);
    }
    return samples;
}

// The refiner's answer after each hop, the window ending at that hop.
std::vector<std::optional<double>> refine(PhaseRefiner& refiner, const std::vector<float>& samples)
{
    std::vector<std::optional<double>> answers;
    for (std::size_t end = PhaseRefiner::windowFrames; end <= samples.size(); end += refinerHop)
        answers.push_back(refiner.add(
            std::span(samples).subspan(end - PhaseRefiner::windowFrames, PhaseRefiner::windowFrames)));
    return answers;
}

TEST(PhaseRefinerTest, PinsAHeldNoteDownToAHundredthOfACentInNoise)
{
    struct Case {
        const char* note;
        double frequency;
        double noiseDb;
    };
    // A reference 4 cents off, as a first estimate in noise can be.
    for (const Case c : {Case{"B0", 30.868, -30}, Case{"E1", 41.203, -30}, Case{"G2", 97.999, -20},
                         Case{"G4", 391.995, -30}, Case{"E1 clean", 41.203, -200}}) {
        SCOPED_TRACE(c.note);
        PhaseRefiner refiner(refinerRate, refinerHop);
        refiner.restart(c.frequency * std::exp2(4.0 / 1200));
        const auto answers = refine(refiner, tone(c.frequency, 1.5, c.noiseDb));
        ASSERT_TRUE(answers.back());
        EXPECT_NEAR(refinedCents(*answers.back(), c.frequency), 0, 0.01);
    }
}

TEST(PhaseRefinerTest, AnswersOnlyOnceTwoWindowsLieAfterTheRestartAndForgets)
{
    PhaseRefiner refiner(refinerRate, refinerHop);
    const auto samples = tone(55, 1.0, -200);
    EXPECT_FALSE(refine(refiner, samples).back()) << "no note to follow yet";
    refiner.restart(55);
    const auto answers = refine(refiner, samples);
    const std::size_t settle = PhaseRefiner::windowFrames / 2 / refinerHop;
    for (std::size_t hop = 0; hop <= settle; ++hop)
        EXPECT_FALSE(answers[hop]) << hop;
    EXPECT_TRUE(answers[settle + 1]);
    refiner.forget();
    EXPECT_FALSE(refiner.isFollowing());
    EXPECT_FALSE(refine(refiner, samples).back());
}

TEST(PhaseRefinerTest, FollowsAPegTurnedWhileTheNoteHolds)
{
    // E1 held for a second, then 6 cents sharper: the reading gets there once a window and the
    // short stretch lie past the turn, instead of averaging the two over the whole long one.
    const double held = 41.203;
    const double turned = held * std::exp2(6.0 / 1200);
    PhaseRefiner refiner(refinerRate, refinerHop);
    refiner.restart(held);
    const auto answers = refine(refiner, tone(held, 2.0, -30, turned, 1.0));
    const auto hopAt = [](double seconds) {
        return static_cast<std::size_t>((seconds * refinerRate - PhaseRefiner::windowFrames) / refinerHop);
    };
    ASSERT_TRUE(answers[hopAt(0.95)]);
    EXPECT_NEAR(refinedCents(*answers[hopAt(0.95)], held), 0, 0.05);
    const double settled =
        1.0 + (PhaseRefiner::windowFrames + (PhaseRefiner::moveSpanHops + 2) * refinerHop) / refinerRate;
    ASSERT_TRUE(answers[hopAt(settled)]);
    EXPECT_NEAR(refinedCents(*answers[hopAt(settled)], turned), 0, 0.3);
    EXPECT_NEAR(refinedCents(*answers.back(), turned), 0, 0.05);
}

} // namespace
} // namespace qv
