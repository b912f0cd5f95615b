/*
 * Parses chord symbols into a root, a bass and intervals, then checks the scale and pitches
 * derived from them. ChordTones::make returns an empty optional for text it cannot read in full,
 * so callers must test the result before using it. The original symbol is kept with the parsed
 * tones and takes part in equality.
 */
#include "QuorvalenBacking/Core/ChordTones.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ChordTonesTest, UnreadableTextsHaveNoTones)
{
    // A lower-case root, a letter outside A to G, trailing text that means nothing and an
    // unreadable bass each reject the whole symbol; no partial chord is returned.
    for (const char* text : {"", "   ", "NC", "cm7", "H7", "Cxyz", "C/x"}) {
        EXPECT_FALSE(ChordTones::make(text).has_value()) << text;
    }
}

// Root and bass are pitch classes counted from C. The other numbers are semitones above the root,
// so Dm/A has root 2, bass 9 and third 3.
struct ToneCase {
    const char* symbol;
    int root;
    int bass;
    std::optional<int> third;
    std::optional<int> fifth;
    std::optional<int> seventh;
    std::vector<int> tensions;
};

TEST(ChordTonesTest, ReadsThirdFifthSeventhAndTensions)
{
    const std::optional<int> none;
    // A suspended fourth takes the place of the third, as 5. Power chords have no third, and C5#9
    // keeps its 3 as a tension. Roots wrap round the octave: Cb is 11 and B#m is 0.
    const ToneCase cases[] = {
        {"C", 0, 0, 4, 7, none, {}},    {"C/E", 0, 4, 4, 7, none, {}},   {"G7sus4", 7, 7, 5, 7, 10, {}},
        {"F6", 5, 5, 4, 7, 9, {}},      {"Bdim7", 11, 11, 3, 6, 9, {}},  {"D7b5", 2, 2, 4, 6, 10, {}},
        {"Caug", 0, 0, 4, 8, none, {}}, {"E7b13", 4, 4, 4, 7, 10, {8}},  {"C5", 0, 0, none, 7, none, {}},
        {"Cb", 11, 11, 4, 7, none, {}}, {"B#m", 0, 0, 3, 7, none, {}},   {"A7b9", 9, 9, 4, 7, 10, {1}},
        {"C7#5", 0, 0, 4, 8, 10, {}},   {"C7add6", 0, 0, 4, 7, 10, {9}}, {"C5#9", 0, 0, none, 7, none, {3}},
        {"Dm/A", 2, 9, 3, 7, none, {}},
    };
    for (const ToneCase& c : cases) {
        const auto tones = ChordTones::make(c.symbol);
        ASSERT_TRUE(tones.has_value()) << c.symbol;
        EXPECT_EQ(tones->symbol, c.symbol);
        EXPECT_EQ(tones->root, c.root) << c.symbol;
        EXPECT_EQ(tones->bass, c.bass) << c.symbol;
        EXPECT_EQ(tones->third, c.third) << c.symbol;
        EXPECT_EQ(tones->fifth, c.fifth) << c.symbol;
        EXPECT_EQ(tones->seventh, c.seventh) << c.symbol;
        EXPECT_EQ(tones->tensions, c.tensions) << c.symbol;
    }
}

TEST(ChordTonesTest, FlatThirteenthSoundsAsTheFifthAndShapesTheScale)
{
    const auto tones = ChordTones::make("E7b13");
    ASSERT_TRUE(tones.has_value());
    // The stored fifth of E7b13 stays 7, but the flat thirteenth at 8 is what sounds in its place,
    // and the scale leaves out 7 so the two do not clash.
    EXPECT_EQ(tones->soundingFifth(), 8);
    EXPECT_EQ(tones->scaleIntervals(), (std::vector<int>{0, 2, 4, 5, 8, 10}));
    EXPECT_EQ(ChordTones::make("Cm7")->scaleIntervals(), (std::vector<int>{0, 2, 3, 5, 7, 9, 10}));
    EXPECT_EQ(ChordTones::make("Bm7b5")->scaleIntervals(), (std::vector<int>{0, 2, 3, 5, 6, 8, 10}));
    // The flat ninth displaces the natural one: 1 is in the scale and 2 is not.
    EXPECT_EQ(ChordTones::make("C7b9")->scaleIntervals(), (std::vector<int>{0, 1, 4, 5, 7, 9, 10}));
}

TEST(ChordTonesTest, SymbolKeepsItsSpacesAndEnharmonicsAgree)
{
    EXPECT_NE(ChordTones::make(" C"), ChordTones::make("C"));
    EXPECT_EQ(ChordTones::make("B\u266d7")->root, ChordTones::make("Bb7")->root);
    EXPECT_EQ(ChordTones::make("C")->pitchClass(11), 11);
    // A is pitch class 9, and 9 + 4 = 13 wraps to 1.
    EXPECT_EQ(ChordTones::make("A")->pitchClass(4), 1);
}

} // namespace
} // namespace qv
