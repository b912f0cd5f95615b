/*
 * Checks how chord symbols are transposed and how a chart is stretched to twice as many bars or
 * compressed to half. The symbol tests cover reading a root as a pitch class from 0 to 11, then
 * moving the root and a slash bass together. The chart tests parse short texts, apply a transform
 * and compare bar descriptions, which show where chords and marks end up.
 */
#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartTransforms.h"
#include "QuorvalenBacking/Chart/SymbolTransposition.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::describe;
using test::parsedChart;

TEST(SymbolTranspositionTest, ReadsRoots)
{
    EXPECT_EQ(rootPitchClass("Bb7")->pitchClass, 10);
    EXPECT_EQ(rootPitchClass("Bb7")->characters, 2U);
    EXPECT_EQ(rootPitchClass("Cb")->pitchClass, 11);
    EXPECT_EQ(rootPitchClass("Cm")->characters, 1U);
    EXPECT_EQ(rootPitchClass("E#")->pitchClass, 5);
    // The length counts characters, not bytes: F with two sharp signs is 3 characters, although
    // each sign takes three bytes in UTF-8.
    EXPECT_EQ(rootPitchClass("F\u266F\u266Fm")->pitchClass, 7);
    EXPECT_EQ(rootPitchClass("F\u266F\u266Fm")->characters, 3U);
    EXPECT_FALSE(rootPitchClass("c"));
    EXPECT_FALSE(rootPitchClass(""));
}

TEST(SymbolTranspositionTest, MovesRootAndSlashBass)
{
    struct TransposeCase {
        const char* symbol;
        int semitones;
        NoteSpelling spelling;
        const char* result;
    };
    // What follows a slash moves only when it is a plain note, so "C/G" changes its bass while
    // "C/Gsus" and "C6/9" keep theirs. Steps wrap around the octave: B flat is 10, and 10 - 25 =
    // -15, which is 9, or A. Even a shift of 0 respells E# as F.
    const TransposeCase cases[] = {
        {"A", 3, NoteSpelling::sharps, "C"},           {"A", 1, NoteSpelling::flats, "Bb"},
        {"A", 1, NoteSpelling::sharps, "A#"},          {"A", -1, NoteSpelling::sharps, "G#"},
        {"A", -1, NoteSpelling::flats, "Ab"},          {"A", 12, NoteSpelling::flats, "A"},
        {"E#", 0, NoteSpelling::sharps, "F"},          {"Bb7/D", 2, NoteSpelling::sharps, "C7/E"},
        {"F#m7", 1, NoteSpelling::flats, "Gm7"},       {"Ebmaj7", -3, NoteSpelling::sharps, "Cmaj7"},
        {"N.C.", 2, NoteSpelling::flats, "N.C."},      {"C/G", 2, NoteSpelling::flats, "D/A"},
        {"C/Gsus", 2, NoteSpelling::flats, "D/Gsus"},  {"C6/9", 2, NoteSpelling::flats, "D6/9"},
        {"C/E7", 2, NoteSpelling::flats, "D/E7"},      {"am", 2, NoteSpelling::flats, "am"},
        {"B\u266D7", -25, NoteSpelling::sharps, "A7"}, {"C6/9/E", 2, NoteSpelling::sharps, "D6/9/F#"},
    };
    for (const auto& [symbol, semitones, spelling, result] : cases) {
        EXPECT_EQ(transposeSymbol(symbol, semitones, spelling), result) << symbol << " " << semitones;
    }
}

TEST(ChartTransformsTest, StretchesEveryBarOverTwo)
{
    // Beats double and spill into the second bar of each pair: D on beat 3 moves to 6, which is
    // beat 2 of the fourth bar. Crash and stop stay with the first half, while the fill, Fine and
    // the repeat end go to the second.
    const ChordChart chart = parsedChart("|: [A:half] C F Crash Break | G . . D Stop Fine :|");
    const ChordChart stretched = std::get<ChordChart>(stretchedChart(chart));
    EXPECT_EQ(describe(stretched.bars),
              "[A] |: C@0 crash drums / F@0 hit=fill / G@0 hit=stop / D@2 fine :|2");
    // The description just says "drums", so the settings themselves are compared here.
    EXPECT_EQ(stretched.bars[0].drums, chart.bars[0].drums);
}

TEST(ChartTransformsTest, CompressesEveryTwoBarsIntoOne)
{
    EXPECT_EQ(describe(std::get<ChordChart>(compressedChart(parsedChart("| C | G |"))).bars), "C@0 G@2");
    // Beats are halved and the second bar starts at the middle, so E moves from 2 to 1 and B from
    // 2 to 3. Chords on odd beats find no place, and a bar left over at the end stays alone.
    EXPECT_EQ(describe(std::get<ChordChart>(compressedChart(parsedChart("| C D E F | G A B C | D |"))).bars),
              "C@0 E@1 G@2 B@3 / D@0");
    const ChordChart joined = std::get<ChordChart>(
        compressedChart(parsedChart("|: C Segno | [B:double] G Break Crash :|3 | D D.S.")));
    // The joined bar takes the repeat start and segno from its first half and the label, settings,
    // hit, crash and repeat end from its second.
    EXPECT_EQ(describe(joined.bars), "[B] |: C@0 G@2 segno hit=fill crash drums :|3 / D@0 jump=dalSegno");
    // Half of a 3/4 bar is not a whole number of beats; F, which opens the second bar, lands on
    // beat 2.
    EXPECT_EQ(describe(std::get<ChordChart>(compressedChart(parsedChart("| 3/4 C D E | F G A |"))).bars),
              "3/4 C@0 E@1 F@2");
}

} // namespace
} // namespace qv
