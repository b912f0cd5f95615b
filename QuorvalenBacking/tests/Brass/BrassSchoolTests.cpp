/*
 * Checks how a school's rhythm texts become cells of timed strokes, how an intent scales the level
 * across a span, and that the built-in schools are found by id and hold usable cells. The
 * catalogue test parses each school's texts through the same cell format that the first test
 * spells out character by character.
 */
#include "QuorvalenBacking/Brass/BrassSchool.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using A = BrassStroke::Accent;

TEST(BrassSchoolTest, CellTexts)
{
    struct Case {
        const char* text;
        int stepsPerPulse;
        BrassCell cell;
    };
    for (const Case& c : {
             // Each character is one step of 1 / stepsPerPulse. In "X..x..L-" at two steps per
             // pulse, x is step 3 and starts at 1.5, and L is step 6 and starts at 3, where its
             // dash stretches it to a full pulse.
             Case{"X..x..L-", 2, {{{0, 0.5, A::accent}, {1.5, 0.5, A::normal}, {3, 1, A::held}}, 4}},
             Case{"X.....x.|S-------",
                  4,
                  {{{0, 0.25, A::accent}, {1.5, 0.25, A::normal}, {2, 2, A::swell}}, 4}},
             Case{"", 2, {{}, 0}},
             Case{"| |  |", 4, {{}, 0}},
             Case{"..L", 2, {{{1, 0.5, A::held}}, 1.5}},
             Case{"x---", 2, {{{0, 0.5, A::normal}}, 2}},
             Case{"L---", 2, {{{0, 2, A::held}}, 2}},
             Case{"X.x.|L---", 2, {{{0, 0.5, A::accent}, {1, 0.5, A::normal}, {2, 2, A::held}}, 4}},
             Case{"X.x.L---", 2, {{{0, 0.5, A::accent}, {1, 0.5, A::normal}, {2, 2, A::held}}, 4}},
             Case{"g?S-o", 1, {{{0, 1, A::ghost}, {2, 2, A::swell}}, 5}},
         }) {
        EXPECT_EQ(BrassCell::parse(c.text, c.stepsPerPulse), c.cell) << c.text;
    }
}

TEST(BrassSchoolTest, IntentLevels)
{
    struct Case {
        BrassIntent intent;
        double position, span, factor;
    };
    // The building cases fit 0.75 + 0.35 × position / max(1, span - 0.5), with the fraction capped
    // at 1. Position 2 of 4.5 gives 2 / 4 and so 0.925, and 3.9 of 4 is past the cap and gives
    // 1.1.
    for (const Case& c :
         {Case{BrassIntent::calm, 1, 4, 0.86}, Case{BrassIntent::shout, 0, 4, 1.12},
          Case{BrassIntent::building, 2, 4.5, 0.925}, Case{BrassIntent::building, 0.5, 1.2, 0.925},
          Case{BrassIntent::building, 0, 4, 0.75}, Case{BrassIntent::building, 3.9, 4, 1.1}}) {
        EXPECT_NEAR(levelFactor(c.intent, c.position, c.span), c.factor, 1e-12)
            << static_cast<int>(c.intent) << " at " << c.position;
    }
}

TEST(BrassSchoolTest, CatalogueAndLookup)
{
    EXPECT_EQ(BrassSchools::ids(),
              (std::vector<std::string>{"oakland", "memphis", "losangeles", "kansascity", "rock", "mambo"}));
    EXPECT_FALSE(BrassSchools::school(std::nullopt));
    EXPECT_FALSE(BrassSchools::school("Rock"));
    // The index relies on the order of the ids above, where rock is the fifth.
    EXPECT_EQ(BrassSchools::school("rock"), BrassSchools::all()[4]);
    EXPECT_EQ(BrassSchools::kansascity().mutedIntents, std::vector<BrassIntent>{BrassIntent::calm});
    EXPECT_TRUE(BrassSchools::rock().quartal);

    // Every built-in cell fills its bar, or two for hooks and half of one for answers.
    for (const BrassSchool& school : BrassSchools::all()) {
        for (const auto& [texts, span] :
             {std::pair{&school.hits, 4.0}, std::pair{&school.pushes, 4.0}, std::pair{&school.endings, 4.0},
              std::pair{&school.hooks, 8.0}, std::pair{&school.answers, 2.0}}) {
            // An empty list would let the loop below pass without checking a cell.
            ASSERT_FALSE(texts->empty()) << school.id;
            for (const BrassCell& cell : school.cells(*texts)) {
                EXPECT_EQ(cell.span, span) << school.id;
                EXPECT_FALSE(cell.strokes.empty()) << school.id;
            }
        }
    }
}

} // namespace
} // namespace qv
