/*
 * Checks the melodic building blocks of hooks: grouping strokes, landing a line on wanted degrees,
 * answering an idea, and writing or walking whole lines from dice. Degrees count scale steps, may
 * be negative or pass the octave, and repeat in class after seven. The BrassMotif tests compare
 * exact results from tables, whereas the BrassComposer tests draw from seeded dice and check
 * properties that must hold for whatever is drawn.
 */
#include "QuorvalenBacking/Brass/BrassHook.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using A = BrassStroke::Accent;
using Answer = BrassMotif::Answer;

// Strokes get the same length of 0.25 and a normal accent, so expected motifs built with this
// helper compare equal unless the beats differ.
std::vector<BrassStroke> strokesAt(std::initializer_list<double> beats)
{
    std::vector<BrassStroke> strokes;
    for (const double beat : beats) {
        strokes.push_back({beat, 0.25, A::normal});
    }
    return strokes;
}

// The remainder of a negative number is negative in C++, so seven is added before the second
// remainder: -3 gives -3, then 4, the fifth below the root.
int degreeClassOf(int degree)
{
    return ((degree % 7) + 7) % 7;
}

TEST(BrassMotifTest, Groups)
{
    using G = std::vector<std::vector<std::size_t>>;
    // Six strokes half a beat apart split after the fifth, although no gap between them is wider
    // than the others. A gap of 0.75 beats is already enough to start a new group.
    EXPECT_EQ(BrassMotif::groups(strokesAt({0, 0.5, 1, 1.5, 2, 2.5})), (G{{0, 1, 2, 3, 4}, {5}}));
    EXPECT_EQ(BrassMotif::groups(strokesAt({0, 0.75})), (G{{0}, {1}}));
    EXPECT_EQ(BrassMotif::groups(strokesAt({0, 0.5, 3, 3.25})), (G{{0, 1}, {2, 3}}));
    EXPECT_TRUE(BrassMotif::groups({}).empty());
}

TEST(BrassMotifTest, Landing)
{
    struct Case {
        std::vector<int> in;
        std::set<int> on;
        std::vector<int> out;
    };
    // The last degree moves to the nearest wanted class, downward on a tie: 9 lies two steps from
    // both 7 and 11 and becomes 7. The degree before it is then drawn within one step, so {2, 5}
    // becomes {3, 4}. An empty set of targets leaves the line alone.
    for (const Case& c : {Case{{4, 3}, {0, 4}, {4, 4}}, Case{{2, 5}, {0, 4}, {3, 4}}, Case{{}, {0, 4}, {}},
                          Case{{9}, {0, 4}, {7}}, Case{{6, 0}, {2, 1, 6}, {0, -1}},
                          Case{{-2, -5}, {0, 4}, {-6, -7}}, Case{{3}, {}, {3}}}) {
        EXPECT_EQ(BrassMotif::land(c.in, c.on), c.out);
    }
    EXPECT_EQ(BrassMotif::intervals({0, 2, 1}), (std::vector<int>{2, -1}));
    // Intervals are reused in a cycle when more degrees are asked for than they cover: +2, -1, +2,
    // -1 from 0 gives 0, 2, 1, 3, 2. Without intervals the start degree repeats.
    EXPECT_EQ(BrassMotif::degreesFromIntervals({2, -1}, 0, 5), (std::vector<int>{0, 2, 1, 3, 2}));
    EXPECT_EQ(BrassMotif::degreesFromIntervals({}, 3, 2), (std::vector<int>{3, 3}));
    EXPECT_TRUE(BrassMotif::degreesFromIntervals({1}, 3, 0).empty());
}

TEST(BrassMotifTest, Answers)
{
    const BrassMotif idea{strokesAt({0, 0.25, 0.75}), {2, 4, 3}};
    const BrassMotif last{strokesAt({0, 0.5}), {1, 0}};
    const BrassMotif late{strokesAt({0, 1}), {0, 2, 1}};
    const std::vector<BrassStroke> five = strokesAt({0, 0.5, 1, 1.5, 2});
    struct Case {
        Answer answer;
        BrassMotif idea;
        std::optional<std::vector<BrassStroke>> cell;
        std::optional<BrassMotif> expected;
    };
    // Augmenting doubles both the beats and the lengths, so the expected strokes need 0.5 instead
    // of the helper's 0.25.
    std::vector<BrassStroke> doubled = strokesAt({0, 0.5, 1.5});
    for (BrassStroke& stroke : doubled) {
        stroke.length = 0.5;
    }
    // Inversion mirrors around the first degree: 2, 4, 3 becomes 2, 0, 1. Displacement shifts the
    // strokes by a quarter beat. Augmenting is refused when the idea already reaches beat 1, and
    // an empty cell also returns the idea unchanged. A phrase answer gives no motif, even when a
    // cell is supplied.
    for (const Case& c : {
             Case{Answer::exact, idea, std::nullopt, idea},
             Case{Answer::inverted, idea, std::nullopt, BrassMotif{idea.strokes, {2, 0, 1}}},
             Case{Answer::augmented, idea, std::nullopt, BrassMotif{doubled, {2, 4, 3}}},
             Case{Answer::augmented, late, std::nullopt, late},
             Case{Answer::displaced, idea, std::nullopt, BrassMotif{strokesAt({0.25, 0.5, 1}), {2, 4, 3}}},
             Case{Answer::tail, idea, std::nullopt, last},
             Case{Answer::cell, BrassMotif{idea.strokes, {0, 2, 1}}, five, BrassMotif{five, {0, 2, 1, 3, 2}}},
             Case{Answer::cell, idea, std::vector<BrassStroke>{}, idea},
             Case{Answer::phrase, idea, five, std::nullopt},
         }) {
        EXPECT_EQ(BrassMotif::answer(c.answer, c.idea, last, c.cell), c.expected)
            << static_cast<int>(c.answer);
    }
    // With no closing motif to quote, the tail answer falls back to the idea.
    EXPECT_EQ(BrassMotif::answer(Answer::tail, idea, BrassMotif{}, std::nullopt), idea);
}

TEST(BrassMotifTest, HooksEndOnRootOrFifthAndRepeatForTheirSeed)
{
    for (const BrassSchool& school : BrassSchools::all()) {
        for (const BrassCell& cell : school.cells(school.hooks)) {
            BrassDice dice(BrassDice::seed({school.id, "motif"}));
            // The copy must be taken before the first writeHook call, so that both calls start
            // from the same dice state.
            BrassDice again = dice;
            const BrassComposer::Hook hook =
                BrassComposer::writeHook(cell.strokes, school, dice, cell.span / 2);
            EXPECT_EQ(BrassComposer::writeHook(cell.strokes, school, again, cell.span / 2), hook);
            // These size checks stop the test before back() is called on a line that came out
            // empty.
            ASSERT_EQ(hook.degrees.size(), cell.strokes.size()) << school.id;
            ASSERT_EQ(hook.tail.size(), cell.strokes.size()) << school.id;
            for (const std::vector<int>* line : {&hook.degrees, &hook.tail}) {
                const int end = line->back();
                EXPECT_TRUE(degreeClassOf(end) == 0 || degreeClassOf(end) == 4)
                    << school.id << " ends on " << end;
            }
            // The closing figure steps into its landing degree.
            const std::vector<int>& closing = hook.lastGroup.degrees;
            if (closing.size() > 1) {
                EXPECT_LE(std::abs(closing[closing.size() - 2] - closing.back()), 1) << school.id;
            }
            // The idea is measured from its own first stroke, wherever the cell places that stroke
            // in the bar.
            EXPECT_EQ(hook.idea.strokes.front().beat, 0);
            EXPECT_EQ(hook.idea.degrees.size(), hook.idea.strokes.size());
            EXPECT_EQ(hook.lastGroup.degrees.back(), hook.degrees.back());
        }
    }
    BrassDice dice(1);
    EXPECT_EQ(BrassComposer::writeHook({}, BrassSchools::rock(), dice, 4), BrassComposer::Hook{});
}

TEST(BrassMotifTest, WalkStaysNearItsStart)
{
    const std::vector<BrassStroke> strokes = strokesAt({0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5});
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        BrassDice dice(seed);
        // The walk starts on the given degree exactly and may then stray at most three steps below
        // it and five above, which is -1 to 7 from a start of 2.
        const std::vector<int> degrees = BrassComposer::walk(strokes, 2, BrassSchools::losangeles(), dice);
        ASSERT_EQ(degrees.size(), strokes.size());
        EXPECT_EQ(degrees.front(), 2);
        for (const int degree : degrees) {
            EXPECT_TRUE(degree >= -1 && degree <= 7) << degree;
        }
    }
}

} // namespace
} // namespace qv
