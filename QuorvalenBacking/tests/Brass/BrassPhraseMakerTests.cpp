/*
 * Pins down the rhythm, contour and scale-step helpers with small tables, then runs whole phrases
 * through a BrassPhraseMaker. Each phrase starts from the pure helpers' kind of data, onsets in
 * beats and steps through a scale, and leaves its trace in the maker's two fields: `recent` gains
 * a code and `near` takes the goal note. That state carries from bar to bar, so the tests build a
 * fresh maker per run and read the fields straight after each call. The last test checks that
 * draws depend on nothing but their keys.
 */
#include "QuorvalenBacking/Brass/BrassPhraseMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace qv {
namespace {

// Pitch classes from 0 to 11, not MIDI notes: 65 belongs to the scale because 65 % 12 is 5.
const std::set<int> cMajorScale{0, 2, 4, 5, 7, 9, 11};

// Thirds of a beat have no exact double, so onsets are rounded to six decimals before they are
// compared with ==. An onset at 3 + 1/3 becomes 3.333333, the same double as the literal in the
// table.
std::vector<BrassOnset> rounded(std::vector<BrassOnset> onsets)
{
    for (BrassOnset& onset : onsets) {
        onset.beat = std::round(onset.beat * 1e6) / 1e6;
        onset.length = std::round(onset.length * 1e6) / 1e6;
    }
    return onsets;
}

TEST(BrassPhraseMakerTest, RhythmOnsets)
{
    using R = BrassRhythm;
    struct Case {
        R rhythm;
        // Onsets are counted back from `end`: a span of 2 before beat 10 starts at beat 8, and a
        // step of 0.5 gives even onsets at 8, 8.5, 9 and 9.5.
        double span, end, step;
        std::vector<BrassOnset> expected;
    };
    for (const Case& c : {
             // Short spans change the pattern. Dotted needs more than half a beat for its
             // long-short pair and gives one plain step at 3.5 instead, while syncopated has
             // nothing left to play and returns no onsets.
             Case{R::even, 2, 10, 0.5, {{8, 0.45}, {8.5, 0.45}, {9, 0.45}, {9.5, 0.45}}},
             Case{R::dotted, 2, 10, 0.5, {{8, 0.7}, {8.75, 0.225}, {9, 0.7}, {9.75, 0.225}}},
             Case{R::dotted, 0.5, 4, 0.5, {{3.5, 0.45}}},
             Case{R::syncopated, 1, 4, 0.5, {{3.5, 0.45}}},
             Case{R::syncopated, 0.5, 4, 0.5, {}},
             Case{R::stabRun, 2, 4, 0.5, {{2, 0.4}, {3, 0.45}, {3.5, 0.45}}},
             Case{R::stabRun, 1.5, 4, 0.5, {{2.5, 0.45}, {3, 0.45}, {3.5, 0.45}}},
             Case{R::offbeats, 2, 4, 0.5, {{2.5, 0.65}, {3.5, 0.65}}},
             Case{R::triplets, 1, 4, 0.5, {{3, 0.3}, {3.333333, 0.3}, {3.666667, 0.3}}},
         }) {
        EXPECT_EQ(rounded(onsets(c.rhythm, c.span, c.end, c.step)), c.expected) << static_cast<int>(c.rhythm);
    }
    // The raw values are tested on both sides of their upper edge: 5 and 16 are the last ones
    // accepted, 6 and 17 the first refused.
    EXPECT_FALSE(brassRhythmFromRaw(6));
    EXPECT_EQ(brassRhythmFromRaw(5), R::triplets);
    EXPECT_FALSE(brassContourFromRaw(17));
    EXPECT_EQ(brassContourFromRaw(16), BrassContour::turn);
}

TEST(BrassPhraseMakerTest, ContourSteps)
{
    using C = BrassContour;
    struct Case {
        C contour;
        int count;
        // Steps are the moves between notes, so a line of `count` notes has count - 1 of them and
        // a single note has none.
        std::vector<int> steps;
    };
    for (const Case& c : {
             // The moves count scale members, not semitones. Arch over five notes goes 1, 1, -1,
             // -1 and so ends on the note it began with.
             Case{C::runUp, 1, {}},
             Case{C::runDown, 4, {-1, -1, -1}},
             Case{C::arch, 5, {1, 1, -1, -1}},
             Case{C::valley, 4, {-1, -1, 1}},
             Case{C::zigzagUp, 4, {2, -1, 2}},
             Case{C::sequenceDown, 5, {-1, -1, 1, -1}},
             Case{C::repeatThenGo, 5, {0, 0, 1, 1}},
             Case{C::leapBack, 4, {4, -1, -1}},
             Case{C::enclosure, 4, {0, 0, -2}},
             Case{C::turn, 5, {0, 0, -1, -1}},
             Case{C::turn, 2, {-1}},
         }) {
        EXPECT_EQ(steps(c.contour, c.count), c.steps) << static_cast<int>(c.contour) << " × " << c.count;
    }
}

TEST(BrassPhraseMakerTest, StepsThroughSets)
{
    struct Case {
        int from, by, to;
    };
    // A start outside the scale moves first to the nearest member in the direction of travel: from
    // 61, two steps up are 62 and 64. Down three from 60 passes 59 and 57 and lands on 55.
    for (const Case& c : {Case{60, 0, 60}, Case{60, 1, 62}, Case{64, 1, 65}, Case{60, -1, 59},
                          Case{61, 2, 64}, Case{60, -3, 55}}) {
        EXPECT_EQ(BrassPhraseMaker::stepIn(c.from, c.by, cMajorScale), c.to) << c.from << " by " << c.by;
    }
    // With a single pitch class the next member is a whole octave away.
    EXPECT_EQ(BrassPhraseMaker::stepIn(60, 1, {0}), 72);
}

TEST(BrassPhraseMakerTest, NothingToSayChangesNothing)
{
    BrassPhraseMaker maker;
    maker.recent = {17};
    // Each row takes away one thing a phrase needs: the span, the scale or the targets. The call
    // must then leave the maker as it was, with the code 17 still alone in `recent` and `near` at
    // its starting value of 70.
    for (const auto& [span, scale, targets] : {std::tuple{0.0, cMajorScale, std::vector<int>{0}},
                                               std::tuple{2.0, std::set<int>{}, std::vector<int>{0}},
                                               std::tuple{2.0, cMajorScale, std::vector<int>{}}}) {
        EXPECT_TRUE(maker.phrase("stabs", false, scale, {0, 4, 7}, targets, span, 4, 0.5, 1, 3, 4).empty());
        EXPECT_EQ(maker.recent, std::vector<int>{17});
        EXPECT_EQ(maker.near, 70);
    }
}

TEST(BrassPhraseMakerTest, PhrasesVaryAndLeadIntoTheirGoal)
{
    std::size_t runs = 0;
    for (const char* play : {"stabs", "shout", "soul", "accent", "latin", "reggae", "pads", ""}) {
        BrassPhraseMaker maker;
        for (std::int64_t bar = 0; bar < 40; ++bar) {
            // This has to be a copy, since the call below changes `recent` and the new code is
            // then looked up among the earlier ones.
            const std::vector<int> before = maker.recent;
            const std::vector<BrassPhraseNote> notes =
                maker.phrase(play, true, cMajorScale, {0, 4, 7}, {0, 4, 7}, 2, 4, 0.5, 0.8, bar, 2);
            // The memory grows by one code per call up to six, so from the seventh call on an
            // older code makes room. This holds even for a phrase that comes back without notes,
            // which is why it is checked before the empty case is skipped.
            ASSERT_EQ(maker.recent.size(), std::min<std::size_t>(before.size() + 1, 6)) << play;
            const int code = maker.recent.back();
            EXPECT_EQ(std::ranges::count(before, code), 0) << play << " repeats " << code;
            if (notes.empty()) {
                continue;
            }
            const int goal = maker.near;
            EXPECT_TRUE(goal >= 60 && goal <= 82 && (goal % 12 == 0 || goal % 12 == 4 || goal % 12 == 7))
                << goal;
            for (const BrassPhraseNote& note : notes) {
                EXPECT_TRUE(note.midi >= 55 && note.midi <= 82) << play << " " << note.midi;
                // Notes must stop at least 0.05 beats before the end at beat 4; the 1e-9 only
                // absorbs floating-point error.
                EXPECT_LE(note.beat + note.length, 4 - 0.05 + 1e-9) << play;
                EXPECT_GT(note.level, 0);
            }
            EXPECT_TRUE(std::ranges::is_sorted(notes, {}, &BrassPhraseNote::beat));
            // Dividing a code by 16 gives its contour. Only four-note runs that stay at or below
            // the goal are traced: for a goal of 67 the notes must be 60, 62, 64 and 65.
            if (code / 16 == static_cast<int>(BrassContour::runUp) && notes.size() == 4
                && notes.back().midi <= goal) {
                // A run climbs scale step by scale step to one step under its goal.
                ++runs;
                EXPECT_EQ(notes.back().midi, BrassPhraseMaker::stepIn(goal, -1, cMajorScale));
                for (std::size_t i = 1; i < notes.size(); ++i) {
                    EXPECT_EQ(notes[i].midi, BrassPhraseMaker::stepIn(notes[i - 1].midi, 1, cMajorScale));
                }
            }
        }
    }
    // The run checks sit behind a condition, so without this count the test could pass without
    // having looked at one run.
    EXPECT_GT(runs, 0U);
}

TEST(BrassPhraseMakerTest, DrawsAreHashedFromTheirKeys)
{
    EXPECT_EQ(brassPhraseDraw(3, 4, 11), brassPhraseDraw(3, 4, 11));
    EXPECT_NE(brassPhraseDraw(3, 4, 11), brassPhraseDraw(3, 4, 12));
    // The order of the keys matters: swapping the first two must give another draw.
    EXPECT_NE(brassPhraseDraw(3, 4, 11), brassPhraseDraw(4, 3, 11));
    // Negative first keys are included, where a careless conversion to a fraction could drop below
    // 0.
    for (std::int64_t a = -5; a < 50; ++a) {
        const double u = brassPhraseDraw(a, 7, 15);
        EXPECT_TRUE(u >= 0 && u < 1);
    }
}

} // namespace
} // namespace qv
