/*
 * Pins the arithmetic of written note lengths, counted in quarter notes, with their dots and
 * tuplets. Single lengths come first, then the search for the figure closest to a length, then
 * splitting a length into several figures, and last common units and evenly spaced times. The
 * search is checked twice: against a short table, and against a plain loop written here that
 * serves as the reference. Out-of-range numbers are mostly clamped or answered with an empty
 * result, while malformed JSON throws.
 */
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

using enum RhythmicValue;
const Tuplet triplet{3, 2};

TEST(TupletTest, ClampsAndNames)
{
    // The count is raised to at least 2 and the other number to at least 1, so (1, 0) becomes (2,
    // 1).
    EXPECT_EQ(Tuplet(1, 0), Tuplet(2, 1));
    EXPECT_DOUBLE_EQ(triplet.ratio(), 2.0 / 3.0);
    EXPECT_EQ(Tuplet::common().size(), 6u);
    EXPECT_EQ(Tuplet::frenchName(5, 2), "5 pour 2");
    // The special word belongs to 3 in 2; even an odd pair such as 2 in 2 gets the general
    // wording.
    EXPECT_EQ(Tuplet::frenchName(2, 2), "2 pour 2");
    EXPECT_EQ(Tuplet::frenchName(3, 2), "triolet");
    EXPECT_EQ(Tuplet::frenchExplanation(5, 4), "5 notes dans le temps de 4");
    // Integers out of range are clamped as in the constructor, but a missing key throws.
    EXPECT_EQ(tupletFromJson(nlohmann::json{{"count", 0}, {"inTimeOf", -4}}), Tuplet(2, 1));
    EXPECT_EQ(tupletFromJson(toJson(Tuplet(5, 4))), Tuplet(5, 4));
    EXPECT_THROW(tupletFromJson(nlohmann::json{{"count", 3}}), JsonReadError);
}

TEST(TabPositionTest, JsonRoundTripAcceptsAnyIntegers)
{
    // Neither number is range-checked on reading, so a string of -2 survives. The type is checked:
    // "1" as text throws.
    EXPECT_EQ(tabPositionFromJson(toJson(TabPosition{-2, 99})), (TabPosition{-2, 99}));
    EXPECT_THROW(tabPositionFromJson(nlohmann::json{{"string", 1}}), JsonReadError);
    EXPECT_THROW(tabPositionFromJson(nlohmann::json{{"string", "1"}, {"fret", 0}}), JsonReadError);
    EXPECT_THROW(tabPositionFromJson(nlohmann::json::array()), JsonReadError);
}

TEST(NotatedDurationTest, LengthsAndTables)
{
    // Dots are held between 0 and 2.
    EXPECT_EQ(NotatedDuration(quarter, 5).dots(), 2);
    EXPECT_EQ(NotatedDuration(quarter, -1).dots(), 0);
    EXPECT_EQ(NotatedDuration(quarter, 1).quarterLength(), 1.5);
    EXPECT_DOUBLE_EQ(NotatedDuration(eighth, 0, triplet).quarterLength(), 1.0 / 3.0);
    // Each dot adds half of what the one before added: 2 + 1 + 0.5 = 3.5.
    EXPECT_EQ(NotatedDuration(half, 2).quarterLength(), 3.5);
    EXPECT_EQ(NotatedDuration(half).lengthInUnits(eighth), 4.0);
    // The error is a percentage of the figure's own length: (1.5 - 1) / 1 gives 50, where dividing
    // by 1.5 would give 33.3. A negative length gives 0.
    EXPECT_EQ(NotatedDuration(quarter).relativeError(1.5), 50.0);
    EXPECT_EQ(NotatedDuration(quarter).relativeError(-1), 0.0);

    const auto& plain = NotatedDuration::plainFigures();
    // Eighteen is nine values, each with no dot or one. The longest is the dotted double whole, 8
    // × 1.5 = 12; a double-dotted one would be 14.
    ASSERT_EQ(plain.size(), 18u);
    EXPECT_EQ(plain.front().quarterLength(), 12.0);
    EXPECT_EQ(plain.back().quarterLength(), 0.03125);
    // 189 equals 9 values × 3 dot counts × 7, the 7 being no tuplet or one of the six common ones.
    EXPECT_EQ(NotatedDuration::allFigures().size(), 189u);
    for (std::size_t i = 1; i < NotatedDuration::allFigures().size(); ++i) {
        // Equal neighbours are allowed because different figures can last the same: a dotted
        // eighth in a triplet is 0.75 × 2/3 = 0.5, a plain eighth.
        EXPECT_GE(NotatedDuration::allFigures()[i - 1].quarterLength(),
                  NotatedDuration::allFigures()[i].quarterLength());
    }
}

TEST(NotatedDurationTest, Nearest)
{
    struct Row {
        double length;
        bool tuplets;
        NotatedDuration expected;
    };
    // Without tuplets 1/3 falls to the dotted sixteenth, 0.375, which is nearer by ratio than 0.25
    // or 0.5. Zero and negative lengths give the shortest plain figure, and 100 gives the longest.
    const Row rows[] = {
        {1.0, false, {quarter}},
        {0.75, false, {eighth, 1}},
        {1.0 / 3.0, false, {sixteenth, 1}},
        {1.0 / 3.0, true, {eighth, 0, triplet}},
        {0, true, {oneHundredTwentyEighth}},
        {-3, false, {oneHundredTwentyEighth}},
        {100, true, {doubleWhole, 1}},
        {1.0, true, {quarter}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NotatedDuration::nearest(row.length, row.tuplets), row.expected) << row.length;
    }
    EXPECT_EQ(NotatedDuration::nearestWithTuplet(1.0 / 3.0, triplet, false),
              NotatedDuration(eighth, 0, triplet));
    EXPECT_EQ(NotatedDuration::nearestWithTuplet(0.75, std::nullopt, false), NotatedDuration(eighth, 1));
}

// The search stops early and skips the tuplet figures that cannot win; it must still pick
// what trying every figure in order picks, ties and all, across the whole range of lengths.
TEST(NotatedDurationTest, NearestMatchesTryingEveryFigure)
{
    // Distance is measured in powers of two, so a figure twice too long is as wrong as one half as
    // long.
    const auto error = [](double m, const NotatedDuration& figure) {
        return std::fabs(std::log2(m / figure.quarterLength()));
    };
    const auto everyFigure = [&](double length, bool tuplets) {
        // The floor keeps the logarithm defined for zero and negative lengths. NaN passes through,
        // since std::max returns its first argument when the comparison is false.
        const double m = std::max(length, 1e-9);
        const NotatedDuration* best = nullptr;
        for (const NotatedDuration& figure : NotatedDuration::plainFigures()) {
            // The strict comparison lets the earlier, longer figure keep a tie. For infinity and
            // NaN no comparison succeeds, so the first plain figure stays.
            if (best == nullptr || error(m, *best) > error(m, figure)) {
                best = &figure;
            }
        }
        if (tuplets) {
            for (const NotatedDuration& figure : NotatedDuration::allFigures()) {
                // A tuplet must cut the error of the best so far to under a quarter. For 1/3 the
                // dotted sixteenth is off by about 0.17, so a tuplet needs less than about 0.04;
                // an exact plain match cannot be displaced. As the best changes during the loop,
                // the order of the figures matters.
                if (figure.tuplet() && error(m, figure) < 0.25 * error(m, *best)) {
                    best = &figure;
                }
            }
        }
        return *best;
    };
    std::vector<double> lengths = {0, -1, 1e-12, 1e6, std::numeric_limits<double>::infinity(), std::nan("")};
    // Steps of 0.37 % sample short and long lengths equally densely, from below the shortest plain
    // figure to well above the longest.
    for (double length = 0.01; length < 40; length *= 1.0037) {
        lengths.push_back(length);
    }
    // Exact lengths bring errors at or near zero, where figures of equal length compete.
    for (const NotatedDuration& figure : NotatedDuration::allFigures()) {
        lengths.push_back(figure.quarterLength());
    }
    for (const double length : lengths) {
        for (const bool tuplets : {false, true}) {
            EXPECT_EQ(NotatedDuration::nearest(length, tuplets), everyFigure(length, tuplets))
                << length << (tuplets ? " with tuplets" : "");
        }
    }
}

// The expected splits take the longest plain figure that fits, then go on with the rest: 7 = 6 +
// 1. Double dots are not used, so 3.5 becomes a dotted half and an eighth. A small rest is
// dropped, as 0.05 is from 1.05, and 0.1 alone gives nothing. Infinity has to be refused, since
// subtracting from it never makes it smaller.
TEST(NotatedDurationTest, Decompose)
{
    using Figures = std::vector<NotatedDuration>;
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(NotatedDuration::decompose(0.1).empty());
    EXPECT_TRUE(NotatedDuration::decompose(-1).empty());
    EXPECT_TRUE(NotatedDuration::decompose(infinity).empty());
    EXPECT_TRUE(NotatedDuration::decompose(std::nan("")).empty());
    EXPECT_EQ(NotatedDuration::decompose(4.0), (Figures{{whole}}));
    EXPECT_EQ(NotatedDuration::decompose(5.0), (Figures{{whole}, {quarter}}));
    EXPECT_EQ(NotatedDuration::decompose(3.5), (Figures{{half, 1}, {eighth}}));
    EXPECT_EQ(NotatedDuration::decompose(7.0), (Figures{{whole, 1}, {quarter}}));
    EXPECT_EQ(NotatedDuration::decompose(20.0), (Figures{{doubleWhole, 1}, {doubleWhole}}));
    EXPECT_EQ(NotatedDuration::decompose(1.05), (Figures{{quarter}}));
}

TEST(NotatedDurationTest, CommonUnitAndCounts)
{
    // The unit is the longest undotted value that divides all the lengths. An empty list, a zero
    // length or a triplet length has none.
    EXPECT_EQ(NotatedDuration::commonUnit({0.5, 0.5, 0.5}), eighth);
    EXPECT_EQ(NotatedDuration::commonUnit({0.5, 0.25}), sixteenth);
    EXPECT_EQ(NotatedDuration::commonUnit({}), std::nullopt);
    EXPECT_EQ(NotatedDuration::commonUnit({0.5, 0}), std::nullopt);
    EXPECT_EQ(NotatedDuration::commonUnit({1.0 / 3.0}), std::nullopt);
    // The count is the total over the common unit: 0.75 / 0.25 = 3.
    EXPECT_EQ(NotatedDuration::unitCount({0.5, 0.25}), 3.0);
    EXPECT_EQ(NotatedDuration::unitCount({}), std::nullopt);
}

TEST(NotatedDurationTest, StepTimesAndEvenBarlines)
{
    // Times start one step in, not at zero, and include the end when a step lands on it. Too many
    // steps give an empty list, not a shortened one.
    EXPECT_EQ(stepTimes(1.0, 0.25), (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(stepTimes(0.2, 0.25).empty());
    EXPECT_TRUE(stepTimes(10001, 1).empty());
    EXPECT_TRUE(stepTimes(5, std::numeric_limits<double>::infinity()).empty());
    // An incomplete last bar gets no closing line: 6.5 stops at 6.
    EXPECT_EQ(evenBarlineTimes(6.5, 2), (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(evenBarlineTimes(6, 2), (std::vector<double>{2, 4, 6}));
    EXPECT_TRUE(evenBarlineTimes(1.9, 2).empty());
    EXPECT_TRUE(evenBarlineTimes(20000, 2).empty());
    EXPECT_TRUE(evenBarlineTimes(5, 0).empty());
    EXPECT_TRUE(evenBarlineTimes(std::nan(""), 1).empty());
}

TEST(NotatedDurationTest, FrenchNames)
{
    // The flag selects the name of the rest instead of the note.
    EXPECT_EQ(NotatedDuration(quarter).frenchName(false), "noire");
    EXPECT_EQ(NotatedDuration(quarter, 1).frenchName(true), "soupir pointé");
    EXPECT_EQ(NotatedDuration(eighth, 0, triplet).frenchName(false), "croche (triolet)");
}

} // namespace
} // namespace qv
