/*
 * Feeds chart texts to the parser and checks the bars or the error that comes back. Many results
 * are turned into the short notation of test::describe, so that a table row holds input and
 * outcome side by side. Errors are compared by kind and position, with bars and beats counted from
 * 0. The tests for limits, levels and section options read the parsed chart directly.
 */
#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::describeText;
using test::parsedChart;
using Kind = ChartValidationError::Kind;

struct TextCase {
    const char* text;
    const char* bars;
};

// Slots decide the beats. Two words in a 4/4 bar fall on beats 0 and 2, as "A :" shows, while
// three take beats 0, 1 and 2. A dot or % fills a slot without adding a chord, so G in "C . . G"
// lands on 3.
TEST(ChartTextParserTest, ReadsBarsSignsAndSlots)
{
    // Nothing between two bar lines makes no bar, but a lone % makes an empty one. Spacing matters
    // after a repeat end: ":|3" sets the count to 3, while ":| 3" keeps the default 2 and reads 3
    // as a chord of the next bar. Words that are no known sign also become chords, such as DC,
    // which lacks the dots of a jump.
    const TextCase cases[] = {
        {"C", "C@0"},
        {"| C | F |", "C@0 / F@0"},
        {"C | F", "C@0 / F@0"},
        {"C|F", "C@0 / F@0"},
        {"[A]", "[A]"},
        {"| C | [B] |", "C@0 / [B]"},
        {"| [A] | C |", "[A] C@0"},
        {"[A] |: C :|", "[A] |: C@0 :|2"},
        {"| C | | D |", "C@0 / D@0"},
        {"| C || D |", "C@0 / D@0"},
        {"| % |", "-"},
        {"C % G", "C@0 G@2"},
        {"C . . G", "C@0 G@3"},
        {"C . F .", "C@0 F@2"},
        {". C", "C@1"},
        {"C F G", "C@0 F@1 G@2"},
        {"| 3/4 C | D E F |", "3/4 C@0 / D@0 E@1 F@2"},
        {":| 3", ":|2 / 3@0"},
        {"C :| 3", "C@0 :|2 / 3@0"},
        {"C :|3", "C@0 :|3"},
        {"C :|x3", "C@0 :|3"},
        {"C :|3x", "C@0 :|3"},
        {"A :|:", "A@0 :@2 / |:"},
        {"A :||: B", "A@0 :|2 / |: B@0"},
        {"| C | :|", "C@0 / :|2"},
        {"Segno SEGNO segno C", "C@0 segno"},
        {"C d.s.al.fine Fine segno", "C@0 segno fine jump=dalSegnoAlFine"},
        {"DC D.C N.C.", "DC@0 D.C@1 N.C.@2"},
        {"4. C", "4. C@0"},
        {"+2. C", "2. C@0"},
        {"C Break | D Stop Crash", "C@0 hit=fill / D@0 hit=stop crash"},
        {"7", "7@0"},
        {"[:half] C", "C@0 drums"},
        {"[A:] C", "[A] C@0"},
        {"[A:foo] C", "[A] C@0"},
        {"[A:half] [B] C", "[B] C@0 drums"},
        {"[A:half] [A:] C", "[A] C@0"},
    };
    // In the last rows a later section name replaces an earlier one while the options stay, so
    // "[A:half] [B]" keeps its drums under B. An empty option list, "[A:]", clears them.
    for (const auto& [text, bars] : cases) {
        EXPECT_EQ(describeText(text), bars) << text;
    }
}

TEST(ChartTextParserTest, EndingsLastUntilARepeatEndClosesThem)
{
    // An ending spreads over the following bars when a repeat end closes it: both B and C get
    // "1.". With no such close it marks its own bar, so E after "2. D" has none. A "2." written
    // against the repeat end is taken as part of that sign, not as an ending.
    const TextCase cases[] = {
        {"|: A |1. B | C :| 2. D | E |", "|: A@0 / 1. B@0 / 1. C@0 :|2 / 2. D@0 / E@0"},
        {"|: A | B :| C", "|: A@0 / B@0 :|2 / C@0"},
        {"|: A |1. B :| 2. C | D |", "|: A@0 / 1. B@0 :|2 / 2. C@0 / D@0"},
        {"|: A |1. B :|2. C |", "|: A@0 / 1. B@0 :|2 / C@0"},
        {"|2. D |2. E |", "2. D@0 / 2. E@0"},
    };
    for (const auto& [text, bars] : cases) {
        EXPECT_EQ(describeText(text), bars) << text;
    }
}

TEST(ChartTextParserTest, AChordWrittenAgainstARepeatEndStaysAChord)
{
    // The count ends where its digits end: "3Am" gives three passes and then the chord Am, while
    // G7 starts with no digit, so the count stays at 2.
    EXPECT_EQ(describeText("|: C :|G7 |"), "|: C@0 :|2 / G7@0");
    EXPECT_EQ(describeText("|: C :|3Am |"), "|: C@0 :|3 / Am@0");
    EXPECT_EQ(describeText("|: C :|x3 D |"), "|: C@0 :|3 / D@0");
}

TEST(ChartTextParserTest, FailsOnlyWithTheChartsFirstBrokenRule)
{
    struct ErrorCase {
        const char* text;
        ChartValidationError error;
    };
    // The fifth slot of a 4/4 bar is beat 4, one past the last. A 6/8 bar counts two pulses, so
    // three chords in it cannot stand in order. Repeat counts start at 2 and endings at 1, and
    // D.S. needs a segno somewhere in the chart.
    const ErrorCase cases[] = {
        {"", {Kind::empty}},
        {"  \n\t ", {Kind::empty}},
        {"|", {Kind::empty}},
        {"| | |", {Kind::empty}},
        {"C . . . G", {Kind::chordBeyondBar, 0, 4}},
        {"| C | 6/8 C F G |", {Kind::chordsNotOrdered, 1}},
        {"C :|1", {Kind::repeatCount, 0}},
        {"C :|0", {Kind::repeatCount, 0}},
        {"0. C", {Kind::endingNumber, 0}},
        {"| C | -1. C", {Kind::endingNumber, 1}},
        {"C D.S.", {Kind::jumpWithoutTarget, 0}},
        // A fraction that is no meter a bar can count is refused, never read as a chord.
        {"| 9223372036854775807/4 C |", {Kind::meter, 0}},
        {"| C | 0/0 |", {Kind::meter, 1}},
        {"| C | D 99/1 |", {Kind::meter, 1}},
        {"| C | -3/4 D |", {Kind::meter, 1}},
    };
    for (const auto& [text, error] : cases) {
        const ParsedChart parsed = parseChartText(text, "", Meter::fourFour);
        // Stops the test here on a chart that parsed, since std::get below would throw on the
        // wrong alternative.
        ASSERT_TRUE(std::holds_alternative<ChartTextError>(parsed)) << text;
        EXPECT_EQ(std::get<ChartTextError>(parsed).invalid, error) << text;
    }
}

TEST(ChartTextParserTest, RefusesMoreBarsThanAChartMayHold)
{
    // Each round adds one bar, so a count of 2 gives "| C | C |".
    const auto bars = [](std::size_t count) {
        std::string text;
        for (std::size_t bar = 0; bar < count; ++bar) {
            text += "| C ";
        }
        return text + "|";
    };
    // The limit is inclusive: the maximum itself parses and one bar more is refused.
    EXPECT_TRUE(std::holds_alternative<ChordChart>(
        parseChartText(bars(ChordChart::maximumBars), "", Meter::fourFour)));
    const ParsedChart tooLong = parseChartText(bars(ChordChart::maximumBars + 1), "", Meter::fourFour);
    ASSERT_TRUE(std::holds_alternative<ChartTextError>(tooLong));
    EXPECT_EQ(std::get<ChartTextError>(tooLong).invalid.kind, Kind::tooManyBars);
}

TEST(ChartTextParserTest, RefusesAWordLongerThanAnyChordSymbol)
{
    // A run of C is no real chord, yet it passes: the parser judges the length of the word here
    // and not its musical sense.
    const std::string longest(ChordChart::maximumSymbolLength, 'C');
    EXPECT_TRUE(
        std::holds_alternative<ChordChart>(parseChartText("| F | " + longest + " |", "", Meter::fourFour)));
    // One character over the limit, in the second bar, hence bar 1 in the error.
    const ParsedChart refused = parseChartText("| F | " + longest + "7 |", "", Meter::fourFour);
    ASSERT_TRUE(std::holds_alternative<ChartTextError>(refused));
    EXPECT_EQ(std::get<ChartTextError>(refused).invalid, (ChartValidationError{Kind::symbolTooLong, 1}));
    const ParsedChart huge = parseChartText("| " + std::string(1u << 20, 'C') + " |", "", Meter::fourFour);
    ASSERT_TRUE(std::holds_alternative<ChartTextError>(huge));
    EXPECT_EQ(std::get<ChartTextError>(huge).invalid.kind, Kind::symbolTooLong);
}

TEST(ChartTextParserTest, BringsSectionLevelsWithinTheMixersReachAndNamesThem)
{
    struct Case {
        std::string options;
        std::map<std::string, double> levels;
        std::vector<std::string> adjusted;
    };
    // 12 is the ceiling: 400 and 12.5 both come down to it, while -30 is raised to -12. Values
    // already in range pass unreported. Adjusted names are in alphabetical order within a bar, not
    // as written: keys comes first in the text but drums.vol is named first.
    const std::vector<Case> cases{
        {"drums.vol=400", {{"drums", 12}}, {"drums.vol"}},
        {"keys.vol=-30,drums.vol=12.5", {{"drums", 12}, {"keys", -12}}, {"drums.vol", "keys.vol"}},
        {"guitar.vol=12,brass.vol=-12,keys.vol=-3.5,strings.vol=+3",
         {{"brass", -12}, {"guitar", 12}, {"keys", -3.5}, {"strings", 3}},
         {}},
        // A cut stays the silence it is, whatever its number.
        {"strings.vol=-100,keys.vol=-400,drums.vol=-60",
         {{"drums", -60}, {"keys", -400}, {"strings", -100}},
         {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> adjusted;
        // Section B, in the third bar, carries a drum level of 99 in each case, so at least one
        // adjustment is reported every time.
        const ParsedChart parsed = parseChartText(
            "[A:" + c.options + "] F7 | Bb7 | [B:drums.vol=99] F7 | C7 |", "", Meter::fourFour, &adjusted);
        ASSERT_TRUE(std::holds_alternative<ChordChart>(parsed)) << c.options;
        const ChordChart& chart = std::get<ChordChart>(parsed);
        EXPECT_EQ(chart.bars[0].drums->levels, c.levels) << c.options;
        EXPECT_EQ(chart.bars[2].drums->levels, (std::map<std::string, double>{{"drums", 12}}));
        std::vector<std::string> expected = c.adjusted;
        // When section A has already reported drums.vol, B adds no second entry. Otherwise B's
        // entry comes last, because its bar is later.
        if (std::ranges::find(expected, "drums.vol") == expected.end())
            expected.push_back("drums.vol");
        EXPECT_EQ(adjusted, expected) << c.options << ": each item once, in bar order";
    }
}

TEST(ChartTextParserTest, TheChartTakesTitleAndMeterFromTheCaller)
{
    const auto parsed = parseChartText("C", "Tune", Meter::sixEight);
    const ChordChart chart = std::get<ChordChart>(parsed);
    EXPECT_EQ(chart.title, "Tune");
    EXPECT_EQ(chart.meter, Meter::sixEight);
    // The text sets none of these, so they stay unset instead of receiving defaults.
    EXPECT_FALSE(chart.composer || chart.style || chart.key || chart.tempo || chart.form);
    // 6/8 has two pulses, so the second chord falls on beat 1 and not on beat 2 as in 4/4.
    EXPECT_EQ(test::describe(parsedChart("C F", Meter::sixEight).bars), "C@0 F@1");
}

TEST(ChartTextParserTest, ReadsSectionOptions)
{
    // Taken as a copy, because the parsed chart is a temporary and a reference into it would
    // dangle after this statement.
    const SectionDrums drums = *parsedChart("[A:half,crash,full] C").bars[0].drums;
    EXPECT_EQ(drums.feel, DrumFeel::half);
    EXPECT_TRUE(drums.crash);
    EXPECT_EQ(drums.energy, SectionEnergy::full);
    // Option words ignore case, while the section name keeps the case it was written in.
    EXPECT_EQ(parsedChart("[A:Half,CRASH] C").bars[0].drums, parsedChart("[A:half,crash] C").bars[0].drums);
    EXPECT_EQ(parsedChart("[Verse:Half] C").bars[0].section, "Verse");

    const SectionDrums mixed =
        *parsedChart("[A:guitar=muted,keys=off,drums.vol=-6,percussion.play=none] C").bars[0].drums;
    // Words are stored in their canonical form: "muted" becomes palmMute, and "off" becomes a
    // tacet part rather than a play. A percussion play of none gives an empty list.
    EXPECT_EQ(mixed.plays, (std::map<std::string, std::string>{{"guitar", "palmMute"}}));
    EXPECT_EQ(mixed.parts, (std::map<std::string, SectionPart>{{"keys", SectionPart::tacet}}));
    EXPECT_EQ(mixed.levels, (std::map<std::string, double>{{"drums", -6.0}}));
    EXPECT_EQ(mixed.percussion, std::vector<std::string>{});
    // A level of 0 changes nothing, so the bar gets no section drums at all.
    EXPECT_FALSE(parsedChart("[A:drums.vol=0] C").bars[0].drums);
}

} // namespace
} // namespace qv
