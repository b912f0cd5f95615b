/*
 * Guards the numbers that make generated parts repeatable: seeds taken from a chart's chords or
 * from text, the draws made from a list of integers, and the brass phrases varied by those draws.
 * The vocabulary tests repeat the draws with the same keys as the code under test and work out
 * from them which change must have happened. A different key, threshold or hash therefore shows up
 * as a failure, even if the output is still plausible.
 */
#include "Chart/BarDescription.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"
#include "QuorvalenBacking/Parts/BrassVocabulary.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::parsedChart;

TEST(StableSeedsTest, SeedsAreFixedNumbers)
{
    EXPECT_EQ(chordSeed(std::vector<ChartBar>{}), 69346085);
    // Bars without chords add nothing to the seed, so three of them equal no bars at all.
    EXPECT_EQ(chordSeed(std::vector<ChartBar>(3)), 69346085);
    EXPECT_EQ(textSeed(""), 0x7f4a7c15);
    // Worked out apart from this code from the FNV-1a rules, so that any change of the folding shows.
    EXPECT_EQ(chordSeed(parsedChart("C").bars), 0x35a714d7);
    EXPECT_EQ(chordSeed(parsedChart("| Am7 D7 | G^7 |").bars), 1503076532);
    EXPECT_EQ(textSeed("jazz"), 451886688);
}

TEST(StableSeedsTest, OnlyChordsAndBeatsCount)
{
    const auto seed = chordSeed(parsedChart("| C F | G |").bars);
    // F comes two beats into the bar in both spellings; section name, metre, Segno and Stop leave
    // the seed alone. Below, moving F a beat later or making it F7 changes it.
    EXPECT_EQ(chordSeed(parsedChart("[Verse:half] 3/4 C . F | Segno G Stop |").bars), seed);
    EXPECT_EQ(chordSeed(unfold(parsedChart("| C F | G |")).bars), seed);
    EXPECT_NE(chordSeed(parsedChart("| C . . F | G |").bars), seed);
    EXPECT_NE(chordSeed(parsedChart("| C F7 | G |").bars), seed);
}

TEST(StableRandomTest, DrawsAreStableAndInRange)
{
    EXPECT_EQ(stableRandom({1, 2, 71}), stableRandom({1, 2, 71}));
    EXPECT_NE(stableRandom({1, 2, 71}), stableRandom({1, 3, 71}));
    for (std::int64_t seed = 0; seed < 200; ++seed) {
        const double draw = stableRandom({seed, 5, 71});
        EXPECT_GE(draw, 0.0);
        EXPECT_LT(draw, 1.0);
        // Draws lie on a grid of 1/10000, so 0.1234 times 10000 is whole but for rounding error.
        EXPECT_NEAR(draw * 10000, std::round(draw * 10000), 1e-6);
    }
}

// Two alternatives each for hits and riff, told apart by their last hit (2.5 or 3.1) and first
// step (0 or 1), so a swap can be seen.
BrassVocabulary vocabulary()
{
    BrassVocabulary brass;
    brass.hits = {{{0, 1, 0.8}, {2.5, 1, 0.7}}, {{1, 0.5, 0.6}, {3.1, 0.4, 0.6}}};
    brass.riff = {{{0, 1, 0, 0.8}, {1, 1, 2, 0.7}, {2, 1, 4, 0.7}, {3, 1, 1, 0.6}},
                  {{0, 0.5, 1, 0.7}, {1.5, 0.5, 3, 0.7}, {3, 1, 0, 0.7}}};
    brass.answer = {{1, 0.5, 2, 0.6}, {2, 0.5, 4, 0.6}};
    brass.anticipation = 0.5;
    brass.phrases = "aaba";
    return brass;
}

TEST(BrassVocabularyTest, VariantsFollowTheirSeedAndTheRules)
{
    const BrassVocabulary brass = vocabulary();
    for (std::int64_t seed = 0; seed < 64; ++seed) {
        const BrassVocabulary variant = brass.varied(seed);
        EXPECT_EQ(variant, brass.varied(seed));
        // The middle number names the decision: 1 swaps the hits, 2 moves a hit, 4 swaps the
        // riffs, 8 moves the answer.
        const auto r = [seed](std::int64_t k) { return stableRandom({seed, k, 71}); };
        const bool swapped = r(1) < 0.5;
        const auto& first = variant.hits[swapped ? 1 : 0];
        // Follows the original first alternative to its new slot: its hit on 2.5 goes to 3 when
        // the draw is below 0.45, and its length is then held to 0.95. The other alternative's hit
        // on 3.1 stays put.
        const double lastBeat = r(2) < 0.45 ? 3.0 : 2.5;
        EXPECT_EQ(first.back().beat, lastBeat) << seed;
        EXPECT_LE(first.back().length, lastBeat == 3.0 ? 0.95 + 1e-12 : 1.0);
        EXPECT_EQ(variant.hits[swapped ? 0 : 1].back().beat, 3.1) << seed;
        EXPECT_EQ(variant.riff[r(4) < 0.5 ? 1 : 0].front().step, 0) << seed;
        EXPECT_EQ(variant.anticipation, brass.anticipation);
        EXPECT_EQ(variant.phrases, brass.phrases);
        if (r(8) >= 0.5) {
            EXPECT_EQ(variant.answer.front().beat, 0.5) << seed;
        } else {
            EXPECT_EQ(variant.answer.front().beat, 1.0) << seed;
        }
    }
}

// The riff spans steps 0 to 4, and its varied notes may not leave that span. The hits are empty
// and there is a single riff, so varied() must also cope with nothing to swap. An answer already
// starting on 0.5 is not moved earlier.
TEST(BrassVocabularyTest, InnerNotesStayWithinTheLine)
{
    BrassVocabulary brass;
    brass.riff = {{{0, 1, 0, 1}, {1, 1, 4, 1}, {2, 1, 4, 1}, {3, 1, 1, 1}}};
    brass.answer = {{0.5, 1, 5, 1}};
    for (std::int64_t seed = 0; seed < 64; ++seed) {
        const BrassVocabulary variant = brass.varied(seed);
        for (const auto& note : variant.riff[0]) {
            EXPECT_GE(note.step, 0);
            EXPECT_LE(note.step, 4);
        }
        EXPECT_EQ(variant.answer[0].beat, 0.5);
        EXPECT_LE(variant.answer[0].step, 5);
    }
}

} // namespace
} // namespace qv
