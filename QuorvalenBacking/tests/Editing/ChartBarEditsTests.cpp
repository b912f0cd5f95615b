/*
 * Edits of single bars and chords are checked on charts written as text: chartOf parses the text,
 * the edit changes the chart in place, and barsText renders it for comparison. Bars and beats
 * count from zero, a dot is a beat without a new chord, and % is a bar without chords. Edits that
 * cannot apply are expected to leave the chart as it was, so many rows repeat their input as the
 * result.
 */
#include "QuorvalenBacking/Editing/ChartBarEdits.h"

#include "TestSupport/ChartFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;
namespace edit = chartedit;

struct EditCase {
    const char* name;
    const char* before;
    // Works on the chart by reference; a return value of the edit is dropped here, so tests that
    // need one call the edit directly.
    std::function<void(ChordChart&)> change;
    const char* after;
};

void runEditCases(const std::vector<EditCase>& cases)
{
    for (const auto& [name, before, change, after] : cases) {
        // Each row parses its own chart, so no row sees the changes of another.
        ChordChart chart = chartOf(before);
        change(chart);
        // The expected text goes through barsText as well, so both sides are compared in the same
        // rendering.
        EXPECT_EQ(barsText(chart), barsText(after)) << name;
    }
}

TEST(ChartBarEditsTest, ChordsArePlacedRemovedAndPasted)
{
    // Each pair is a beat and a symbol, so {{2, "C"}} renders as | . . C . |. Pasted at bar 1 of a
    // two-bar chart, the first of these bars replaces D and the other two are appended, giving
    // four bars.
    const std::vector<std::vector<ChartChord>> threeBars{{{0, "A"}}, {{0, "B"}, {3, "B7"}}, {{2, "C"}}};
    runEditCases({
        {"a chord on a taken beat replaces it, in beat order", "| C . G . |",
         [](ChordChart& c) { edit::setChord(c, "F", 0, 2); }, "| C . F . |"},
        {"a chord before the others sorts first", "| . C . . |",
         [](ChordChart& c) { edit::setChord(c, "Dm", 0, 0); }, "| Dm C . . |"},
        {"a bar past the end is ignored", "| C |", [](ChordChart& c) { edit::setChord(c, "F", 3, 0); },
         "| C |"},
        {"removing keeps the others", "| C D E F |", [](ChordChart& c) { edit::removeChord(c, 0, 1); },
         "| C . E F |"},
        {"removing an empty beat changes nothing", "| C . . . |",
         [](ChordChart& c) { edit::removeChord(c, 0, 2); }, "| C . . . |"},
        {"pasting at the last bar appends bars", "| C | D |",
         [&](ChordChart& c) { edit::pasteBars(c, threeBars, 1); }, "| C | A | B . . B7 | . . C . |"},
        {"pasting keeps labels and repeats", "[A] |: C | D :|",
         [&](ChordChart& c) {
             // Pasting replaces the chords of the bar and nothing else, so the label and the
             // repeat start stay.
             edit::pasteBars(c, {{{0, "E"}}}, 0);
         },
         "[A] |: E | D :|"},
        {"pasting at a bad index or nothing", "| C |",
         [&](ChordChart& c) {
             // Both calls have to be refused, the first for its negative index and the second for
             // having no bars to paste.
             edit::pasteBars(c, threeBars, -1);
             edit::pasteBars(c, {}, 0);
         },
         "| C |"},
    });
}

TEST(ChartBarEditsTest, PastedChordsBeyondA68BarAreDropped)
{
    ChordChart chart = chartOf("| C |", Meter::sixEight);
    // A 6/8 bar has two beats in this model, so beats 0 and 1 stay and beats 2 and 3 fall away.
    edit::pasteBars(chart, {{{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}}}, 0);
    EXPECT_EQ(chart.bars[0].chords, (std::vector<ChartChord>{{0, "A"}, {1, "B"}}));
}

TEST(ChartBarEditsTest, NudgesMoveAtMostOneBar)
{
    struct Case {
        std::int64_t bar, beat, by;
        // The place where the chord ends up, or nullopt when there is no chord to move or no bar
        // to move it into. A nudge by 0 gives the chord's own place.
        std::optional<edit::BarBeat> landed;
        const char* after;
    };
    const char* before = "| A | B | C | D . . E |";
    // Inside a bar the nudge counts beats, so 3 from 3:0 lands on 3:3 and replaces the E. Once it
    // leaves the bar it lands on the nearest beat of the neighbouring bar, whatever its size: -3
    // from 2:0 gives 1:3, not 1:1, and 9 from 1:0 gives 2:0, where B replaces C.
    const Case cases[] = {
        {3, 0, -1, edit::BarBeat{2, 3}, "| A | B | C . . D | . . . E |"},
        {2, 0, -3, edit::BarBeat{1, 3}, "| A | B . . C | % | D . . E |"},
        {3, 3, 1, std::nullopt, before},
        {0, 0, -1, std::nullopt, before},
        {1, 0, 9, edit::BarBeat{2, 0}, "| A | % | B | D . . E |"},
        {3, 0, 3, edit::BarBeat{3, 3}, "| A | B | C | . . . D |"},
        {3, 0, 0, edit::BarBeat{3, 0}, before},
        {1, 2, 1, std::nullopt, before},
    };
    for (const auto& c : cases) {
        ChordChart chart = chartOf(before);
        // A refused nudge and a nudge by 0 leave the same chart, so the returned place is checked
        // as well.
        EXPECT_EQ(edit::nudgeChord(chart, c.bar, c.beat, c.by), c.landed)
            << c.bar << ":" << c.beat << "+" << c.by;
        EXPECT_EQ(barsText(chart), barsText(c.after)) << c.bar << ":" << c.beat << "+" << c.by;
    }
}

TEST(ChartBarEditsTest, ChordAtLooksBackUntilANoChord)
{
    const ChordChart chart = chartOf("| C . . G | % | . . F . | N.C. | % | D |");
    struct Case {
        std::int64_t bar, beat;
        std::optional<std::string> chord;
    };
    // A bar without chords continues the last one before it, so 1:2 gives G, and G lasts into bar
    // 2 until F on beat 2. N.C. ends the search, so bars 3 and 4 give nothing, just like the bars
    // outside the chart, 6 and -1.
    const Case cases[] = {
        {0, 0, "C"}, {0, 2, "C"},          {0, 3, "G"},           {1, 2, "G"},
        {2, 0, "G"}, {2, 2, "F"},          {3, 0, std::nullopt},  {4, 1, std::nullopt},
        {5, 0, "D"}, {6, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit::chordAt(chart, c.bar, c.beat), c.chord) << c.bar << ":" << c.beat;
}

TEST(ChartBarEditsTest, AMeterChangeDropsTheChordsThatNoLongerFit)
{
    ChordChart chart = chartOf("| C . . G | 4/4 D . . A | E . . B |");
    chart.bars[1].meter = Meter::fourFour;
    // Bars without a meter of their own follow the chart. In 3/4 only beats 0 to 2 remain, so bar
    // 0 loses the G on beat 3, while bar 1 keeps its A on the same beat.
    edit::setMeter(chart, Meter::threeFour);
    EXPECT_EQ(chart.meter, Meter::threeFour);
    EXPECT_EQ(chart.bars[0].chords, (std::vector<ChartChord>{{0, "C"}}));
    EXPECT_EQ(chart.bars[1].chords.size(), 2u) << "a bar under its own meter keeps its chords";

    ChordChart compound = chartOf("| C D E F |");
    edit::setMeter(compound, Meter::sixEight);
    EXPECT_EQ(compound.bars[0].chords, (std::vector<ChartChord>{{0, "C"}, {1, "D"}}));

    ChordChart empty;
    // A chart without bars has nothing to trim but still takes the meter.
    edit::setMeter(empty, Meter::sevenEight);
    EXPECT_EQ(empty.meter, Meter::sevenEight);
}

TEST(ChartBarEditsTest, BarsMoveBetweenSectionsWithTheirMarks)
{
    // The second index is the bar to insert in front of, counted before the move, so (0, 1)
    // changes nothing and (0, 3) is refused in a three-bar chart. Labels, repeat marks and drum
    // settings belong to the section: when A1 leaves, A2 takes over [A:half], and a bar placed in
    // front of B1 becomes the one that carries [B].
    runEditCases({
        {"the last bar of a section opens the next one", "[A:half] |: A1 | A2 :| [B:off] |: B1 | B2 :|",
         [](ChordChart& c) { edit::moveBar(c, 1, 2); }, "[A:half] |: A1 :| [B:off] |: A2 | B1 | B2 :|"},
        {"moving a section's first bar leaves its label behind", "[A:half] A1 | A2 | A3 | [B] B1 |",
         [](ChordChart& c) { edit::moveBar(c, 0, 3); }, "[A:half] A2 | A3 | [B] A1 | B1 |"},
        {"a repeat end stays with the section", "[A] |: A1 | A2 | A3 :|3 [B] B1 | B2 |",
         [](ChordChart& c) { edit::moveBar(c, 2, 4); }, "[A] |: A1 | A2 :|3 [B] B1 | A3 | B2 |"},
        {"a bar dropped where it is", "| C | D | E |", [](ChordChart& c) { edit::moveBar(c, 0, 1); },
         "| C | D | E |"},
        {"a bar of a one-bar section stays", "[A] C | [B] D | E |",
         [](ChordChart& c) { edit::moveBar(c, 0, 2); }, "[A] C | [B] D | E |"},
        {"a bar cannot go behind the last bar", "| C | D | E |",
         [](ChordChart& c) { edit::moveBar(c, 0, 3); }, "| C | D | E |"},
    });
}

TEST(ChartBarEditsTest, OnlyBarsWithoutEndingsInLongerSectionsMove)
{
    // Bar 0 is alone in its section, bars 3 and 4 are under endings, and 5 and -1 do not exist,
    // which leaves bars 1 and 2 free to move.
    const ChordChart chart = chartOf("[A] C | [B] |: D | E | 1. F :| 2. G |");
    const std::pair<std::int64_t, bool> cases[] = {{0, false}, {1, true},  {2, true},  {3, false},
                                                   {4, false}, {5, false}, {-1, false}};
    for (const auto& [bar, movable] : cases)
        EXPECT_EQ(edit::canMoveBar(chart, bar), movable) << bar;
}

TEST(ChartBarEditsTest, ALastBarTakesItsSectionWithIt)
{
    ChordChart chart = chartOf("| C | [B:half] |: D :|");
    const ChartBar removed = edit::removeBar(chart, 1);
    // The label, the drum setting and the repeat start go with the section's only bar, but its
    // repeat end passes to the bar before.
    EXPECT_EQ(barsText(chart), barsText("| C :|"));
    // The returned bar carries its chords without the section's marks.
    EXPECT_FALSE(removed.section || removed.repeatStart || removed.repeatEnd || removed.drums);
    EXPECT_EQ(removed.chords, (std::vector<ChartChord>{{0, "D"}}));
}

} // namespace
} // namespace qv
