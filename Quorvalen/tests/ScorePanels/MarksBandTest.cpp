/*
 * Checks the band of score marks above a line of music, and the help texts that go with it.
 * makeBand() turns the marks of a measure range into rehearsal labels, glyph groups and ending
 * brackets, placed by a function from measure to x. The printed and reservesEndings flags are set
 * on the finished band and change its height, or the boxes that MarksBandDrawing works out from
 * it. Labels may sit too close together in the band itself; it is the drawing's row boxes that
 * must keep them apart.
 */
#include "ScorePanels/MarksBand.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/MarksBandDrawing.h"

#include "Notation/SectionNames.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

#include "MarksFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mark = ScoreMarks::Mark;

// Measure m starts at 100·(m − first) + 10, so the band's x values are easy to read.
MarksBand bandOf(const ScoreMarks& marks, std::int64_t first, std::int64_t last)
{
    return MarksBand::makeBand(
        first, last, marks, [first](std::int64_t m) { return 100.0 * static_cast<double>(m - first) + 10; },
        800);
}

using test::marksOf;

TEST(MarksBandTest, SignsTextsAndRehearsalsOfAMeasure)
{
    const auto band = bandOf(
        marksOf({{1, Mark{.rehearsal = "Intro", .segno = true, .coda = true}},
                 {2, Mark{.repeatEnd = 3, .toCoda = true, .fine = true, .jump = ScoreMarks::Jump::daCapo}},
                 {3, Mark{.repeatEnd = 2}}}),
        1, 4);
    ASSERT_EQ(band.rehearsals.size(), 1u);
    // Measure 1 starts at 10 and its label 2 points before that.
    EXPECT_EQ(band.rehearsals[0], (MarksBand::Rehearsal{"Intro", 8}));
    // There are three marked measures but only two groups: a repeat end of 2 is the ordinary
    // repeat and gets no text, while the 3 at measure 2 is written as ×3.
    ASSERT_EQ(band.glyphs.size(), 2u);
    const auto& signs = band.glyphs[0];
    EXPECT_EQ(signs.x, 80); // 70 after the measure x, beside the rehearsal label
    EXPECT_FALSE(signs.trailing);
    EXPECT_EQ(signs.signs, (std::vector{MarksBand::Sign::segno, MarksBand::Sign::coda}));
    EXPECT_EQ(signs.help, localized("scores.marks.help.segno") + "\n" + localized("scores.marks.help.coda"));
    const auto& texts = band.glyphs[1];
    // The texts have a fixed order and two spaces between them, and the help lines below follow
    // the same order.
    EXPECT_EQ(texts.text, QStringLiteral("To Coda  Fine  D.C.  \u00D73"));
    EXPECT_TRUE(texts.trailing);
    EXPECT_EQ(texts.x, 202); // 8 before measure 3
    EXPECT_EQ(texts.help.split('\n'),
              (QStringList{localized("scores.marks.help.toCoda"), localized("scores.marks.help.fine"),
                           MarkHelpTexts::jump(ScoreMarks::Jump::daCapo), MarkHelpTexts::repeatEnd(3)}));
    EXPECT_TRUE(band.brackets.empty());
}

TEST(MarksBandTest, RehearsalAtTheFirstMeasureIsClampedWhenDrawn)
{
    const auto band = MarksBand::makeBand(
        1, 1, marksOf({{1, Mark{.rehearsal = "A"}}}), [](std::int64_t m) { return m == 1 ? 1.0 : 90.0; },
        100);
    ASSERT_EQ(band.rehearsals.size(), 1u);
    // The label wants to start 2 before x 1, and the band keeps that raw value.
    EXPECT_EQ(band.rehearsals[0].x, -1); // the drawing moves it by max(x, 0)
    EXPECT_TRUE(band.glyphs.empty());
}

TEST(MarksBandTest, EndingBracketsWithinAndAcrossLines)
{
    const std::vector<std::int64_t> one{1};
    const std::vector<std::int64_t> two{2};
    const auto marks = marksOf({{5, Mark{.ending = one}},
                                {6, Mark{.repeatEnd = 2, .ending = one}},
                                {7, Mark{.ending = two}},
                                {8, Mark{.ending = two}},
                                {9, Mark{.repeatEnd = 2, .ending = two}}});
    struct Case {
        std::int64_t first;
        std::int64_t last;
        std::vector<MarksBand::Bracket> brackets;
    };
    // A bracket runs from 4 before its first measure to 10 before the measure after its last: for
    // 5 to 7 the first ending goes from 10 − 4 = 6 to 210 − 10 = 200. The two flags tell whether
    // it opens and closes on this line. The second ending starts at 7 and closes with the repeat
    // end at 9, so the first line only opens it and the line from 8 only closes it.
    const Case cases[] = {
        {5, 7, {{"1.", 6, 200, true, true}, {"2.", 206, 300, true, false}}},
        {8, 9, {{"2.", 6, 200, false, true}}},
        {1, 5, {{"1.", 406, 500, true, false}}},
        {1, 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bandOf(marks, c.first, c.last).brackets, c.brackets) << c.first << "…" << c.last;
}

TEST(MarksBandTest, EndingTitlesAndTheFirstMeasure)
{
    const std::vector<std::int64_t> both{1, 2};
    const auto band = bandOf(marksOf({{1, Mark{.ending = both}}}), 1, 2);
    ASSERT_EQ(band.brackets.size(), 1u);
    EXPECT_EQ(band.brackets[0].title, QStringLiteral("1.2."));
    EXPECT_TRUE(band.brackets[0].opens);
    // The ending stops after measure 1, yet the bracket is not closed, because that measure has no
    // repeat end.
    EXPECT_FALSE(band.brackets[0].closes);
}

TEST(MarksBandTest, RowsAndHeights)
{
    const std::vector<std::int64_t> one{1};
    MarksBand empty = bandOf({}, 1, 4);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.height(), 0);
    struct Case {
        bool printed;
        bool reserves;
        ScoreMarks marks;
        double height;
    };
    // On screen a row counts only if it has content: 20 for signs, 18 for endings, and 40 for
    // both, which is 2 more than their sum. A printed band is 13 high even when empty, and
    // reserving endings makes it 29 whether or not there are any, so lines of print keep equal
    // heights.
    const Case cases[] = {
        {false, false, marksOf({{2, Mark{.segno = true}}}), 20},
        {false, false, marksOf({{2, Mark{.ending = one}}}), 18},
        {false, false, marksOf({{2, Mark{.ending = one, .fine = true}}}), 40},
        {true, false, {}, 13},
        {true, true, {}, 29},
        {true, true, marksOf({{2, Mark{.ending = one}}}), 29},
    };
    for (const Case& c : cases) {
        MarksBand band = bandOf(c.marks, 1, 4);
        band.printed = c.printed;
        band.reservesEndings = c.reserves;
        EXPECT_EQ(band.height(), c.height) << c.printed << c.reserves;
    }
}

TEST(MarksBandTest, LabelsAndSignsOfNeighbouringMeasuresNeverOverlap)
{
    // Measures 40 points apart, narrower than their labels, on screen and printed.
    const ScoreMarks marks = marksOf({{1, Mark{.rehearsal = "Accentuations", .segno = true}},
                                      {2, Mark{.rehearsal = "Harmonics", .fine = true}},
                                      {3, Mark{.rehearsal = "Slides", .coda = true}}});
    for (const bool printed : {false, true}) {
        auto band = MarksBand::makeBand(
            1, 4, marks, [](std::int64_t m) { return 40.0 * static_cast<double>(m - 1) + 10; }, 200);
        band.printed = printed;
        const std::vector<QRectF> boxes = MarksBandDrawing::rowBoxes(band);
        // Three labels and three groups of signs or texts make six boxes.
        ASSERT_EQ(boxes.size(), 6u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // QRectF::intersects needs a shared area, so boxes that only touch at an edge
                // pass.
                EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                    << i << " and " << j << (printed ? " printed" : "");
            }
        }
        EXPECT_DOUBLE_EQ(boxes[0].left(), 8) << "the first label keeps its place";
        // Every item hangs from the row's top, as high as itself: the segno alone is its sign.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].top(), 0) << i << (printed ? " printed" : "");
        // Index 3 is the box of the segno, which is smaller in print.
        EXPECT_EQ(boxes[3].height(), printed ? 10 : 15);
    }
}

TEST(MarkHelpTextsTest, PlacesLabelsAndJumps)
{
    // A range of one measure uses the singular text instead of repeating the number.
    EXPECT_EQ(MarkHelpTexts::measurePlace(7, 7), localizedFormat("scores.marks.help.at", {std::int64_t{7}}));
    EXPECT_EQ(MarkHelpTexts::measurePlace(3, 6),
              localizedFormat("scores.marks.help.atRange", {std::int64_t{3}, std::int64_t{6}}));
    EXPECT_EQ(MarkHelpTexts::ending(QStringLiteral("1.2.")),
              localizedFormat("scores.marks.help.ending", {std::string("1.2.")}));
    // The section name is stored as a plain key and translated before it goes into the help text.
    EXPECT_EQ(
        MarkHelpTexts::rehearsal("Verse"),
        localizedFormat("scores.marks.help.rehearsal", {localizedScoreSectionName("Verse").toStdString()}));
    const std::pair<ScoreMarks::Jump, const char*> jumps[] = {
        {ScoreMarks::Jump::daCapo, "D.C."},
        {ScoreMarks::Jump::dalSegno, "D.S."},
        {ScoreMarks::Jump::daCapoAlCoda, "D.C. al Coda"},
        {ScoreMarks::Jump::dalSegnoAlCoda, "D.S. al Coda"},
        {ScoreMarks::Jump::daCapoAlFine, "D.C. al Fine"},
        {ScoreMarks::Jump::dalSegnoAlFine, "D.S. al Fine"},
    };
    for (const auto& [jump, name] : jumps) {
        EXPECT_EQ(MarkHelpTexts::jumpShortName(jump), QString::fromUtf8(name));
        const QString help = MarkHelpTexts::jump(jump);
        EXPECT_EQ(help, localized("scores.marks.help." + std::string(rawValue(jump))));
        // The equality above would also hold if both sides were just the bare key, so the prefix
        // is checked separately.
        EXPECT_FALSE(help.startsWith(QStringLiteral("scores."))) << name; // each has a text
    }
}

} // namespace
} // namespace qv
