/*
 * Tests editing a chart through its printed text. chartWithText takes the bars from the text and
 * keeps the chart's remaining fields, so applying unchanged text must give back an equal chart.
 * ChartTextEdit wraps this in a sheet with a base and a draft: load sets both, setDraft makes them
 * differ, and a successful apply brings them together again.
 */
#include "BackingEditor/ChartTextEdit.h"

#include <QuorvalenBacking/Chart/ChartText.h>

#include "TestSupport/ChartFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

// Fills the header fields that bar text alone doesn't give, so that a merge losing one of them
// shows up.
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
    // Leaving out [Bridge] puts all the bars under A, and the form loses the name that no longer
    // has a section.
    const auto applied = chartWithText(chart, "[A] C | F | G | C |");
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->composer, "Someone");
    EXPECT_EQ(applied->style, "Swing");
    EXPECT_EQ(applied->key, "C");
    EXPECT_EQ(applied->tempo, 132);
    EXPECT_EQ(applied->title, "Tune");
    EXPECT_EQ(applied->form, (std::vector<std::string>{"A", "A"})) << "the dropped Bridge leaves the form";
}

TEST(ChartTextEditTest, ApplyingThePrintedTextChangesNothing)
{
    // Section settings travel through the text; whatever it cannot hold must survive too.
    ChordChart chart = fullChart();
    // Gives a section as many kinds of settings as possible: feel, energy, a fractional level,
    // per-instrument choices, percussion and formation. They sit on bar 2, the bar that opens the
    // Bridge, while the crash sits on bar 1 inside A.
    SectionDrums drums;
    drums.feel = DrumFeel::half;
    drums.energy = SectionEnergy::full;
    drums.setLevel(-4.75, SectionInstrument::keys);
    drums.setSchool("stride", SectionInstrument::keys);
    drums.setPlay("arpeggio", SectionInstrument::guitar);
    drums.percussion = std::vector<std::string>{"shaker", "congas"};
    drums.formation = "duo";
    chart.bars[2].drums = drums;
    chart.bars[1].setCrash(true);
    const auto applied = chartWithText(chart, chartText(chart));
    ASSERT_TRUE(applied);
    // Comparing whole charts catches a loss in any field that takes part in equality, not just
    // those set above.
    EXPECT_EQ(*applied, chart);
}

TEST(ChartTextEditTest, TheSheetMovesBetweenCleanEditedAndInvalid)
{
    ChordChart chart = fullChart();
    ChartTextEdit sheet;
    sheet.load(chart);
    EXPECT_FALSE(sheet.hasEdits());
    const std::string printed = sheet.base();

    sheet.setDraft(printed + "x");
    EXPECT_TRUE(sheet.hasEdits());
    sheet.setDraft(printed);
    EXPECT_FALSE(sheet.hasEdits());

    // A failed apply must leave the draft as typed. The invalid mark is cleared by the next
    // setDraft, not by a successful apply.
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
    // With no edits pending the sheet follows the outside change, which it ignored earlier while
    // the draft differed from its base.
    sheet.chartChanged(elsewhere);
    EXPECT_EQ(sheet.base(), barsText(elsewhere));
}

} // namespace
} // namespace qv
