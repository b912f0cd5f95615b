/*
 * Checks the two halves of the iReal music conversion: parseMusic turns a music string into bars
 * of chords on cells, and the bar text functions turn such bars into chart text. Most tests write
 * a short music string, parse it and look at single bars through chordsOf(), which prints each
 * chord with its cell. Chord spelling and slot placement are also tested directly, without a
 * parsed song.
 */
#include "IReal/IRealBarText.h"
#include "IReal/IRealMusic.h"

#include <gtest/gtest.h>

namespace qv::ireal {
namespace {

Music parsed(std::string_view music)
{
    // value() throws when the music is refused, so the tests that expect a refusal call parseMusic
    // themselves.
    return parseMusic(music).value();
}

std::string chordsOf(const MusicBar& bar)
{
    std::string text;
    for (const auto& chord : bar.chords) {
        text += (text.empty() ? "" : " ") + chord.symbol + "@" + std::to_string(chord.cell);
    }
    return text;
}

TEST(IRealMusicTest, ReadsMeterSectionsAndBars)
{
    EXPECT_TRUE(parsed("").bars.empty());
    EXPECT_EQ(parsed("").meter, "4/4");
    for (const auto& [music, meter] : std::vector<std::pair<std::string, std::string>>{
             {"T44C", "4/4"}, {"T34C", "3/4"}, {"T54C", "5/4"}, {"T68C", "6/8"}, {"T12C", "12/8"}}) {
        EXPECT_EQ(parsed(music).meter, meter) << music;
    }
    // The song keeps its first time signature, while a later change shows on the bar where it
    // stands.
    const Music later = parsed("[T44C   |T34D  Z");
    EXPECT_EQ(later.meter, "4/4");
    EXPECT_EQ(later.bars[1].meter, "3/4");

    const Music section = parsed("[*AT44C   |D   Z");
    ASSERT_EQ(section.bars.size(), 2U);
    EXPECT_EQ(section.bars[0].section, "A");
    EXPECT_EQ(chordsOf(section.bars[0]), "C@0");

    // Text before the first bar line is no music unless it sets a section or a time signature.
    EXPECT_EQ(parsed("C   |D   |").bars.size(), 1U);
    // Neither "||" nor two bar lines with one space between them make an empty bar; the three
    // spaces below do.
    EXPECT_EQ(parsed("[C   ||D   |").bars.size(), 2U);
    EXPECT_EQ(parsed("[C   | |D   |").bars.size(), 2U);
    const Music empty = parsed("[C   |   |D   |");
    ASSERT_EQ(empty.bars.size(), 3U);
    EXPECT_TRUE(empty.bars[1].chords.empty());
    EXPECT_FALSE(parseMusic("[T04C   Z"));
    // One unusable time signature refuses the whole music, even when it comes after a good bar.
    EXPECT_FALSE(parseMusic("[T44C   |T21D   Z"));
}

TEST(IRealMusicTest, ClosesRepeatsOnTheRightBar)
{
    const Music direct = parsed("{C |D }");
    ASSERT_EQ(direct.bars.size(), 2U);
    EXPECT_TRUE(direct.bars[0].opens);
    EXPECT_EQ(direct.bars[1].closes, 2);
    // A repeat end that follows a bar line has no bar of its own and closes the bar before it.
    const Music afterBarLine = parsed("{C |D |}");
    ASSERT_EQ(afterBarLine.bars.size(), 2U);
    EXPECT_EQ(afterBarLine.bars[1].closes, 2);
    EXPECT_EQ(parsed("{C |D <3x>}").bars[1].closes, 3);
    // closes holds the number of times the passage is played, so a count below 2 or a missing one
    // falls back to 2.
    EXPECT_EQ(parsed("{C |D <1x>}").bars[1].closes, 2);
    EXPECT_EQ(parsed("{C |D <x>}").bars[1].closes, 2);
}

TEST(IRealMusicTest, ReadsEndingsMarksAndJumps)
{
    const Music endings = parsed("[N1C |N2D |N0E |");
    EXPECT_EQ(endings.bars[2].ending, 3);
    // Q before the chord marks the coda itself, Q after it the place to leave for the coda. In the
    // jump text the leading "*74" is dropped and spaces become dots; a jump to the 2nd ending is
    // not kept.
    const Music marks = parsed("[QC |DQ |S E <*74D.C. al Coda>|F <Fine>|G <D.C. al 2nd ending>|");
    EXPECT_TRUE(marks.bars[0].coda);
    EXPECT_TRUE(marks.bars[1].toCoda);
    EXPECT_TRUE(marks.bars[2].segno);
    EXPECT_EQ(marks.bars[2].jump, "D.C.al.Coda");
    EXPECT_TRUE(marks.bars[3].fine);
    EXPECT_FALSE(marks.bars[4].jump);
}

TEST(IRealMusicTest, CompletesInvisibleAndBassOnlyChords)
{
    // W takes the chord before it and brings its own bass: C7 stands on cell 0, the space on cell
    // 1 and W on cell 2. A bass equal to the root is left out, as in the next line.
    EXPECT_EQ(chordsOf(parsed("[C7/G W/E |").bars[0]), "C7/G@0 C7/E@2");
    EXPECT_EQ(chordsOf(parsed("[C7 W/C |").bars[0]), "C7@0 C7@2");
    // With no chord before it, W takes the one that follows, even from the next bar. An alternate
    // in parentheses can supply the chord too, but does not replace a visible chord.
    EXPECT_EQ(chordsOf(parsed("[W/E |F7 |").bars[0]), "F7/E@0");
    EXPECT_EQ(chordsOf(parsed("[W/E(A-7) |").bars[0]), "Am7/E@0");
    EXPECT_EQ(chordsOf(parsed("[W/A(A-7) |").bars[0]), "Am7@0");
    EXPECT_EQ(chordsOf(parsed("[C/E(A-7) |").bars[0]), "C/E@0");
}

TEST(IRealMusicTest, CopiesRepeatedBars)
{
    const Music one = parsed("[x   |C   |x   |x   |");
    EXPECT_TRUE(one.bars[0].chords.empty());
    EXPECT_EQ(chordsOf(one.bars[3]), "C@0");
    // r stands for the two bars before it and fills its own bar and the one after, so four bars
    // remain four.
    const Music two = parsed("[C   |D   |r   |   |");
    ASSERT_EQ(two.bars.size(), 4U);
    EXPECT_EQ(chordsOf(two.bars[2]), "C@0");
    EXPECT_EQ(chordsOf(two.bars[3]), "D@0");
}

TEST(IRealMusicTest, ConvertsChordNotation)
{
    struct ChordCase {
        const char* iReal;
        const char* chart;
    };
    const ChordCase cases[] = {
        {"C-^7", "CmMaj7"}, {"C-^", "CmMaj7"},      {"Bb^", "Bbmaj7"},
        {"F#h7", "F#m7b5"}, {"Eo^7", "EdimMaj7"},   {"C69", "C6/9"},
        {"C2", "Cadd9"},    {"D7susadd3", "D7sus"}, {"A-7/G", "Am7/G"},
        {"C-7", "Cm7"},     {"C^9", "Cmaj9"},       {"Co7", "Cdim7"},
        {"C-b6", "Cmb13"},  {"Ch9", "Cm9b5"},       {"C-69", "Cm6add9"},
        {"C7alt", "C7alt"}, {"Cadd2", "Cadd9"},     {"Csus4add4", "Csus4add11"},
    };
    for (const auto& [iReal, chart] : cases) {
        EXPECT_EQ(chordSymbol(iReal), chart) << iReal;
    }
    EXPECT_EQ(chordRoot("Bb7"), "Bb");
    EXPECT_EQ(chordRoot("C#"), "C#");
    EXPECT_EQ(chordRoot("Cm"), "C");
}

std::vector<MusicBar::Chord> chords(std::initializer_list<std::int64_t> cells)
{
    std::vector<MusicBar::Chord> list;
    char name = 'A';
    for (const std::int64_t cell : cells) {
        // Chords are named A, B, C in the order given, so the expected slots show which of them
        // were kept.
        list.push_back({cell, std::string(1, name++)});
    }
    return list;
}

TEST(IRealBarTextTest, PlacesChordsOnPulses)
{
    using Slots = std::vector<std::string>;
    EXPECT_EQ(barSlots(chords({0, 2}), 4, 4), (Slots{"A", "B"}));
    EXPECT_EQ(barSlots(chords({0, 3}), 4, 4), (Slots{"A", ".", ".", "B"}));
    EXPECT_EQ(barSlots(chords({0, 1, 2}), 4, 4), (Slots{"A", "B", "C"}));
    // D and E share cell 3, so D moves back to pulse 2 and C to pulse 1; B finds no pulse left and
    // is dropped.
    EXPECT_EQ(barSlots(chords({0, 1, 2, 3, 3}), 4, 4), (Slots{"A", "C", "D", "E"}));
    EXPECT_EQ(barSlots(chords({0, 2}), 4, 2), (Slots{"A", "B"}));
    // Two pulses cover four cells: cells 0 and 1 both fall on pulse 0, where A stays and B is
    // dropped.
    EXPECT_EQ(barSlots(chords({0, 1, 2}), 4, 2), (Slots{"A", "C"}));
    EXPECT_EQ(barSlots(chords({}), 4, 4), (Slots{"%"}));
    EXPECT_EQ(barSlots(chords({0, 1}), 4, 1), (Slots{"A"}));
    // 3/2 has six pulses: a chord on the last quarter of the bar lands on pulse 4.
    EXPECT_EQ(barSlots(chords({0, 3}), 4, 6), (Slots{"A", ".", ".", ".", "B", "."}));
}

TEST(IRealBarTextTest, WritesBarsAndFallsBackWithoutJumps)
{
    EXPECT_EQ(meterBeats("6/8"), 2);
    // Eighth-note meters count in threes, rounded down: 7/8 gives 2 beats and 12/8 gives 4. A
    // meter that cannot be read counts as 4.
    EXPECT_EQ(meterBeats("7/8"), 2);
    EXPECT_EQ(meterBeats("12/8"), 4);
    EXPECT_EQ(meterBeats("3/4"), 3);
    EXPECT_EQ(meterBeats("x"), 4);

    // The play count is written after the repeat end only when it differs from the usual 2.
    const Music music = parsed("{C |D <3x>}E |");
    EXPECT_EQ(barsText(music.bars, music.meter), "|: C | D :|3| E |");
    EXPECT_EQ(barsText({}, "4/4"), "|");
    EXPECT_EQ(barsText(parsed("{C |D }").bars, "4/4"), "|: C | D :|");

    // The jump needs a segno and the grid has none, so the jump is dropped and the bars stay. With
    // a Segno in the grid, as in the last case, the jump is kept.
    EXPECT_EQ(gridText("| C D.S.al.Coda | D |", "4/4"), "| C | D |");
    EXPECT_EQ(gridText("| C . . . G |", "4/4"), "| C . . . G |");
    EXPECT_EQ(gridText("| C Segno | D D.S. |", "4/4"), "| C Segno | D D.S. |");
}

} // namespace
} // namespace qv::ireal
