#include "Scores/ScoreFixtures.h"

#include "Notation/ScoreView.h"
#include "Notation/SectionBands.h"

#include "QuorvalenModels/Engraving/ScoreSystem.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Ending = ScoreSections::Ending;

// Twelve 2-second measures on three lines of four: an intro, a verse from measure 4 played
// twice with endings over measures 8 to 9 (pass 1, across a line break) and 10 (pass 2),
// and a chorus from measure 11.
class SectionBandsTest : public ::testing::Test {
protected:
    SectionBandsTest()
    {
        score.sections =
            ScoreSections({{"Intro", 1},
                           {"Verse", 4, 2, std::nullopt, std::vector<Ending>{{8, 9, {1}}, {10, 10, {2}}}},
                           {"Chorus", 11}});
        systems = ScoreSystem::makeFixedLines(score, 4, score.tempo.secondsPerMeasure());
        lines = ScoreView::linesFor(score, systems);
    }

    std::vector<std::string> chips(std::size_t line) const
    {
        std::vector<std::string> labels;
        for (const auto& mark : SectionBands::sectionMarks(systems[line], score, lines[line].tab))
            labels.push_back(mark.section.label);
        return labels;
    }

    Score score = test::makeScore("Bands", 48);
    std::vector<ScoreSystem> systems;
    std::vector<ScoreView::Line> lines;
};

TEST_F(SectionBandsTest, ChipsStandOnTheLinesWhereTheirSectionsBegin)
{
    ASSERT_EQ(systems.size(), 3u);
    // The verse begins on the first line's last measure: its chip is there and not on the
    // second line, which starts one measure later.
    EXPECT_EQ(chips(0), (std::vector<std::string>{"Intro", "Verse"}));
    EXPECT_TRUE(chips(1).empty());
    EXPECT_EQ(chips(2), (std::vector<std::string>{"Chorus"}));
    const auto marks = SectionBands::sectionMarks(systems[0], score, lines[0].tab);
    const double width = SectionBands::width(systems[0], lines[0].tab);
    EXPECT_LT(marks[0].x, marks[1].x);
    EXPECT_NEAR(marks[1].x, width * 3 / 4, width / 8) << "over the fourth of four measures";
}

TEST(SectionBandsChipsTest, ChipsOfNeighbouringMeasuresNeverOverlap)
{
    // Sections a few points apart, nearer than their chips are wide.
    std::vector<SectionBands::SectionMark> marks;
    for (const char* label : {"Accentuations", "Harmonics", "Slides"}) {
        marks.push_back({ScoreSections::Section{label, 1}, 40.0 * static_cast<double>(marks.size()) + 10});
    }
    const std::vector<QRectF> rects = SectionBands::chipRects(marks);
    ASSERT_EQ(rects.size(), marks.size());
    EXPECT_DOUBLE_EQ(rects[0].left(), 8) << "the first keeps its place";
    for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_FALSE(rects[i - 1].intersects(rects[i])) << i;
    }
    for (const QRectF& rect : rects) {
        EXPECT_DOUBLE_EQ(rect.top(), 0) << "the band stacks its chips at its top";
    }
    const std::vector<QRectF> edge = SectionBands::chipRects({{ScoreSections::Section{"Intro", 1}, 1.0}});
    EXPECT_DOUBLE_EQ(edge.front().left(), 0) << "a chip never leaves the band on the left";
}

TEST_F(SectionBandsTest, EndingBracketsOpenOnTheirFirstLineAndOnlyAnInnerEndingCloses)
{
    EXPECT_TRUE(SectionBands::endingMarks(systems[0], score, lines[0].tab).empty());

    // Pass 1 runs from measure 8 over the line break: open on the right of the second line,
    // without its left hook and title on the third, where it closes.
    const auto second = SectionBands::endingMarks(systems[1], score, lines[1].tab);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].title, QStringLiteral("1."));
    EXPECT_TRUE(second[0].opens);
    EXPECT_FALSE(second[0].closes);
    EXPECT_NEAR(second[0].to, SectionBands::width(systems[1], lines[1].tab) - 10, 1e-9)
        << "to the start of the measure after the line";

    const auto third = SectionBands::endingMarks(systems[2], score, lines[2].tab);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_FALSE(third[0].opens);
    EXPECT_TRUE(third[0].closes);
    EXPECT_EQ(third[1].title, QStringLiteral("2."));
    EXPECT_TRUE(third[1].opens);
    EXPECT_FALSE(third[1].closes) << "the last ending of a section stays open";
    EXPECT_NEAR(third[1].from, third[0].to + 10 - 4, 1e-9) << "pass 2 starts where pass 1 ends";
}

} // namespace
} // namespace qv
