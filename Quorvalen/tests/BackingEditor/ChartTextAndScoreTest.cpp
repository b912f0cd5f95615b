/*
 * Covers two ways to get a chord chart: editing its bars as text, and deriving it from the chords
 * of a score. For text, chartWithText merges typed bars into an existing chart, and ChartTextEdit
 * keeps a draft beside the printed base until it is applied. For scores, chartFromScore places
 * each chord on a pulse of the backing meter, converts the tempo and counts the chords it had to
 * drop. Expected bars are written as chart text and printed by the same helper as the result.
 */
#include "BackingEditor/ChartFromScore.h"
#include "BackingEditor/ChartTextEdit.h"

#include "ChartFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

// Four bars in two sections, with the header fields filled in and a form that names both sections.
// The form lets a test see what happens when a section disappears from the text.
ChordChart fullChart()
{
    ChordChart chart = chartOf("[A] C | F | [Bridge] G | C |");
    chart.composer = "Someone";
    chart.style = "Swing";
    chart.key = "C";
    chart.tempo = 132;
    chart.form = std::vector<std::string>{"A", "Bridge", "A"};
    return chart;
}

TEST(ChartTextEditTest, ApplyingKeepsEveryFieldTheTextDoesNotGive)
{
    const ChordChart chart = fullChart();
    // Without the [Bridge] heading all four bars belong to A, so the form A, Bridge, A must shrink
    // to A, A.
    const auto applied = chartWithText(chart, "[A] C | F | G | C |");
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->composer, "Someone");
    EXPECT_EQ(applied->style, "Swing");
    EXPECT_EQ(applied->key, "C");
    EXPECT_EQ(applied->tempo, 132);
    EXPECT_EQ(applied->title, "Tune");
    EXPECT_EQ(applied->form, (std::vector<std::string>{"A", "A"})) << "the dropped Bridge leaves the form";
}

TEST(ChartTextEditTest, TheSheetMovesBetweenCleanEditedAndInvalid)
{
    ChordChart chart = fullChart();
    ChartTextEdit sheet;
    sheet.load(chart);
    EXPECT_FALSE(sheet.hasEdits());
    const std::string printed = sheet.base();

    // Edits are judged by comparing the draft with the printed base, so typing a letter and taking
    // it back leaves the sheet clean.
    sheet.setDraft(printed + "x");
    EXPECT_TRUE(sheet.hasEdits());
    sheet.setDraft(printed);
    EXPECT_FALSE(sheet.hasEdits());

    // Five chords in one bar are refused: apply gives no chart and marks the sheet invalid. The
    // mark goes as soon as another draft is set, before any new apply.
    sheet.setDraft("| C D E F G |");
    EXPECT_FALSE(sheet.apply(chart));
    EXPECT_TRUE(sheet.invalid());
    EXPECT_EQ(sheet.draft(), "| C D E F G |") << "the text stays for correction";
    sheet.setDraft("[A]   C   | D |");
    EXPECT_FALSE(sheet.invalid());

    ChordChart elsewhere = chart;
    elsewhere.bars[0].chords[0].symbol = "E";
    sheet.chartChanged(elsewhere);
    EXPECT_EQ(sheet.draft(), "[A]   C   | D |") << "unapplied text survives a change elsewhere";

    const auto applied = sheet.apply(chart);
    ASSERT_TRUE(applied);
    EXPECT_FALSE(sheet.hasEdits());
    EXPECT_EQ(sheet.draft(), barsText(*applied)) << "shown as the printer writes it";
    // The same call that left the pending draft alone now replaces the base, because applying made
    // the sheet clean.
    sheet.chartChanged(elsewhere);
    EXPECT_EQ(sheet.base(), barsText(elsewhere));
}

Score scoreWith(int beats, RhythmicValue unit, double bpm, std::vector<ChordEntry> chords)
{
    ScoreContent content;
    content.title = "Study";
    content.tempo = Tempo(bpm, TimeSignature(beats, unit));
    content.grid = HarmonicGrid(std::move(chords));
    return Score(Uuid::random(), std::move(content));
}

// Measures and beats count from 1, while chart bars and slots count from 0: chord(1, 1) lands on
// slot 0 of bar 0.
ChordEntry chord(std::int64_t measure, std::int64_t beat, const char* symbol)
{
    return ChordEntry(Uuid::random(), measure, beat, symbol);
}

TEST(ChartFromScoreTest, ChordsLandOnTheMetresPulses)
{
    struct Case {
        const char* name;
        Score score;
        const char* bars;
        Meter meter;
        double tempo;
    };
    // In 6/8 three eighths make a pulse, so beat 4 becomes pulse 1, and 90 quarters a minute are
    // 180 eighths or 60 pulses. In 3/2 and 2/2 a half note spans two pulses, so beat 2 lands on
    // pulse 2.
    const Case cases[] = {
        {"4/4 with an empty bar", scoreWith(4, RhythmicValue::quarter, 120, {chord(1, 1, "C"), chord(3, 3, "G7")}),
         "| C | % | . . G7 . |", Meter::fourFour, 120},
        {"6/8 beats 4-6 become pulse 1", scoreWith(6, RhythmicValue::eighth, 90, {chord(1, 1, "Am"), chord(1, 4, "E7")}),
         "| Am E7 |", Meter::sixEight, 60},
        {"3/2 spreads over six pulses", scoreWith(3, RhythmicValue::half, 60, {chord(1, 1, "C"), chord(1, 2, "D"), chord(1, 3, "E")}),
         "| C . D . E . |", *Meter::parse("3/2"), 60},
        {"2/2 counts four pulses", scoreWith(2, RhythmicValue::half, 60, {chord(1, 2, "F")}), "| . . F . |",
         *Meter::parse("2/2"), 60},
    };
    for (const auto& c : cases) {
        const auto made = chartFromScore(c.score);
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(made->chart.meter, c.meter) << c.name;
        // The expected text goes through the printer too, so differences in spacing can't fail the
        // comparison.
        EXPECT_EQ(barsText(made->chart), barsText(c.bars, c.meter)) << c.name;
        EXPECT_EQ(made->chart.tempo, c.tempo) << c.name;
        EXPECT_EQ(made->chart.title, "Study");
        EXPECT_EQ(made->droppedChords, 0);
    }
}

TEST(ChartFromScoreTest, NoChordsOrNoBackingMetreGiveNoChart)
{
    // An empty chord list gives no chart, and neither do 4/1 and 4/32, even with a chord present.
    EXPECT_FALSE(chartFromScore(scoreWith(4, RhythmicValue::quarter, 120, {})));
    EXPECT_FALSE(chartFromScore(scoreWith(4, RhythmicValue::whole, 120, {chord(1, 1, "C")})));
    EXPECT_FALSE(chartFromScore(scoreWith(4, RhythmicValue::thirtySecond, 120, {chord(1, 1, "C")})));
}

TEST(ChartFromScoreTest, AHugeMeasureNumberIsCutAndCounted)
{
    // Measure 4000 is the last one kept and holds G. The chords in 99,999 and 100,000 fall beyond
    // it, which makes the two dropped chords.
    const auto made = chartFromScore(scoreWith(4, RhythmicValue::quarter, 120,
                                               {chord(1, 1, "C"), chord(4000, 1, "G"), chord(99'999, 1, "F"), chord(100'000, 2, "D")}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->chart.bars.size(), static_cast<std::size_t>(ScoreChart::maximumBars));
    EXPECT_EQ(made->chart.bars.back().chords, (std::vector<ChartChord>{{0, "G"}}));
    EXPECT_EQ(made->droppedChords, 2);
    EXPECT_EQ(scoreChartNotice(*made),
              "The chart keeps the first 4000 bars: 2 chords of later measures were left out.");
    // A chart that dropped nothing has no notice to show.
    EXPECT_EQ(scoreChartNotice(ScoreChart{}), "");
}

} // namespace
} // namespace qv
