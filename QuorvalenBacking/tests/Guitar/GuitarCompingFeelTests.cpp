/*
 * Sends hand-made strokes and drum accents through CompingFeel::guitarHits and checks the lengths,
 * velocities and extra strokes that come back. The random source is passed by reference, so
 * comparing its state with the seed afterwards shows whether a call drew from it.
 */
#include "QuorvalenBacking/Guitar/GuitarCompingFeel.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

GuitarHit strokeAt(double beat, double length, double velocity, GuitarVoicer::Style style)
{
    // The seventh and the chop are set on every stroke here, so that a test can see whether they
    // were dropped on the way.
    GuitarHit hit;
    hit.beat = beat;
    hit.length = length;
    hit.velocity = velocity;
    hit.style = style;
    hit.seventh = true;
    hit.chop = 0.2;
    return hit;
}

DrumAccents guitarAccents(std::vector<int> snares, std::vector<int> kicks)
{
    DrumAccents accents = DrumAccents::make({}, 0, 480, 4, 4, false, 0.5);
    for (const int step : snares) {
        accents.snare[static_cast<std::size_t>(step)] = true;
    }
    for (const int step : kicks) {
        accents.kick[static_cast<std::size_t>(step)] = true;
    }
    return accents;
}

TEST(GuitarCompingFeelTest, FullChordsHoldToTheNextStrokeAndChordsPlayPlain)
{
    CompingRandom random{CompingRandom::guitarSeed};
    const auto hits = CompingFeel::guitarHits(
        {strokeAt(0, 0.5, 0.7, GuitarVoicer::Style::full), strokeAt(3, 0.3, 0.6, GuitarVoicer::Style::full)},
        guitarAccents({}, {0}), 0.5, random);
    ASSERT_EQ(hits.size(), 2U);
    // The next stroke is three beats away, yet the first lasts 2.0. The second, on beat 3, fills
    // the one beat left in the bar.
    EXPECT_DOUBLE_EQ(hits[0].length, 2.0);
    EXPECT_DOUBLE_EQ(hits[1].length, 1.0);
    EXPECT_NEAR(hits[0].velocity, 0.74, 1e-12);
    EXPECT_FALSE(hits[0].seventh);
    EXPECT_FALSE(hits[0].chop.has_value());
    EXPECT_EQ(random.state, CompingRandom::guitarSeed);
}

TEST(GuitarCompingFeelTest, AtMostThreeExtraStrokes)
{
    // A snare on each of the 16 steps gives the most places for an added stroke. One written
    // stroke and three extras make the limit of 4.
    std::vector<int> everyStep(16);
    for (int i = 0; i < 16; ++i) {
        everyStep[static_cast<std::size_t>(i)] = i;
    }
    for (std::int32_t seed = 0; seed < 40; ++seed) {
        CompingRandom random{seed};
        const auto hits = CompingFeel::guitarHits({strokeAt(0, 0.3, 0.8, GuitarVoicer::Style::top)},
                                                  guitarAccents(everyStep, {}), 0.5, random);
        EXPECT_LE(hits.size(), 4U);
        for (std::size_t i = 1; i < hits.size(); ++i) {
            EXPECT_NEAR(hits[i].velocity, 0.8 * 0.62, 1e-12);
            EXPECT_LE(hits[i - 1].beat, hits[i].beat);
        }
    }
}

TEST(GuitarCompingFeelTest, FillBarAndEmptyPattern)
{
    DrumAccents accents = guitarAccents({4}, {});
    accents.fill = true;
    CompingRandom random{CompingRandom::guitarSeed};
    const auto hits = CompingFeel::guitarHits({strokeAt(0, 0.5, 0.7, GuitarVoicer::Style::top),
                                               strokeAt(1, 0.5, 0.7, GuitarVoicer::Style::top),
                                               strokeAt(2.5, 0.5, 0.7, GuitarVoicer::Style::top)},
                                              accents, 0.5, random);
    // In a fill bar the stroke on 2.5 disappears, and the one on beat 1 is held for 3.0 beats, up
    // to the bar's end at 4. It loses its chop while the stroke before it keeps its own.
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_DOUBLE_EQ(hits[1].length, 3.0);
    EXPECT_FALSE(hits[1].chop.has_value());
    EXPECT_TRUE(hits[0].chop.has_value());
    EXPECT_TRUE(CompingFeel::guitarHits({}, accents, 0.5, random).empty());
    EXPECT_EQ(random.state, CompingRandom::guitarSeed);
}

} // namespace
} // namespace qv
