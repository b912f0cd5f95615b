/*
 * Checks what the keys of the notation palette do to the marks of a selected measure range. The
 * object holds the marks and the range, and a key returns a changed copy, so several keys can be
 * tried on the same object without affecting one another. Where a key writes depends on the mark:
 * the first measure, the last one, or the whole range. The selection and clear queries read the
 * same marks.
 */
#include "ScorePanels/NotationPaletteKeys.h"

#include "MarksFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mark = ScoreMarks::Mark;
using Ending = std::vector<std::int64_t>;

using test::marksOf;

TEST(NotationPaletteKeysTest, KeysWriteTheFirstTheLastOrEveryMeasure)
{
    // Marks that begin something go to measure 3, marks that end something go to 6, and an ending
    // covers 3 to 6 and stops before 7.
    const NotationPaletteKeys keys({}, {3, 6});
    EXPECT_EQ(keys.flipRepeatStart()->mark(3).repeatStart, true);
    EXPECT_EQ(keys.flipSegno()->mark(3).segno, true);
    EXPECT_EQ(keys.flipCoda()->mark(3).coda, true);
    EXPECT_EQ(keys.pressRehearsal("Verse")->mark(3).rehearsal, std::optional<std::string>("Verse"));
    EXPECT_EQ(keys.pressRepeatEnd(3)->mark(6).repeatEnd, std::optional<std::int64_t>(3));
    EXPECT_TRUE(keys.flipToCoda()->mark(6).toCoda);
    EXPECT_TRUE(keys.flipFine()->mark(6).fine);
    EXPECT_EQ(keys.setJump(ScoreMarks::Jump::dalSegno)->mark(6).jump, ScoreMarks::Jump::dalSegno);
    const auto ended = *keys.pressEnding({1});
    for (std::int64_t m = 3; m <= 6; ++m)
        EXPECT_EQ(ended.mark(m).ending, Ending{1}) << m;
    EXPECT_FALSE(ended.mark(7).ending);
}

TEST(NotationPaletteKeysTest, KeysReplaceOrRemoveTheirValue)
{
    const auto marks = marksOf({{3, Mark{.ending = Ending{1}}}, {4, Mark{.repeatEnd = 3}}});
    const NotationPaletteKeys keys(marks, {3, 6});
    // Measure 3 alone has the ending, yet the key counts as selected, so pressing it removes
    // rather than fills up the range.
    EXPECT_TRUE(keys.endingSelected({1}));
    EXPECT_FALSE(keys.endingSelected({1, 2}));
    const auto removed = *keys.pressEnding({1});
    for (std::int64_t m = 3; m <= 6; ++m)
        EXPECT_FALSE(removed.mark(m).ending) << m;
    // Another ending replaces the old one and is written to the measures that had none.
    const auto second = *keys.pressEnding({2});
    for (std::int64_t m = 3; m <= 6; ++m)
        EXPECT_EQ(second.mark(m).ending, Ending{2}) << m;

    const NotationPaletteKeys single(marksOf({{4, Mark{.repeatEnd = 3}}}), {4, 4});
    EXPECT_EQ(single.pressRepeatEnd(4)->mark(4).repeatEnd, std::optional<std::int64_t>(4));
    // Pressing the stored count removes it. This still starts from 3, as the press of 4 above
    // changed only its own copy.
    EXPECT_FALSE(single.pressRepeatEnd(3)->mark(4).repeatEnd);
    const NotationPaletteKeys solo(marksOf({{1, Mark{.rehearsal = "Solo"}}}), {1, 2});
    EXPECT_TRUE(solo.rehearsalSelected("Solo"));
    EXPECT_TRUE(solo.pressRehearsal("Solo")->isEmpty());
    EXPECT_EQ(solo.pressRehearsal("A")->mark(1).rehearsal, std::optional<std::string>("A"));
}

TEST(NotationPaletteKeysTest, CarriesAndClear)
{
    const auto middle = marksOf({{4, Mark{.repeatEnd = 2}}});
    const NotationPaletteKeys keys(middle, {3, 6});
    // The repeat end at 4 counts for the rubric only where 4 is the last measure, as in 3 to 4.
    // Clearing looks at every measure of the range instead, so it is offered here.
    EXPECT_FALSE(keys.carries(NotationPaletteKeys::Rubric::repeats)) << "a middle measure's repeat end";
    EXPECT_TRUE(NotationPaletteKeys(middle, {3, 4}).carries(NotationPaletteKeys::Rubric::repeats));
    EXPECT_TRUE(keys.showsClear());
    EXPECT_TRUE(keys.clear()->isEmpty());
    EXPECT_FALSE(NotationPaletteKeys(middle, {5, 6}).showsClear());
    // With nothing to clear the result is empty, which differs from a result holding empty marks.
    EXPECT_FALSE(NotationPaletteKeys(middle, {5, 6}).clear());
    EXPECT_FALSE(NotationPaletteKeys({}, {-3, 0}).flipSegno()) << "measures below 1 are never written";
    EXPECT_EQ(NotationPaletteKeys::endingLabel({1, 2}), QStringLiteral("1.2."));
}

} // namespace
} // namespace qv
