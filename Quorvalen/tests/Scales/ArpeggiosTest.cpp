/*
 * Checks the theory behind the arpeggios without any widget: seventh chords are built on the
 * degrees of a scale, fret windows are found for a chord, and a window is turned into the notes to
 * play. Each step feeds the next, from pitch classes and a spelling map to chords, positions and a
 * sequence.
 */
#include "Scales/Arpeggios.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace Arpeggios;

std::vector<ArpeggioChord> chordsOf(const char* scaleID, int root)
{
    const Scale& scale = *Scale::withID(scaleID);
    return chords(scale.pitchClasses(root), scale.preferredSpellingMap(root));
}

TEST(ArpeggiosTest, SeventhChordsAndNumeralsOfTheDegrees)
{
    std::vector<std::string> names;
    std::vector<std::string> romans;
    for (const ArpeggioChord& chord : chordsOf("major", 0)) {
        names.push_back(chord.name);
        romans.push_back(chord.roman);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7♭5"}));
    EXPECT_EQ(romans, (std::vector<std::string>{"I", "ii", "iii", "IV", "V", "vi", "viiø"}));

    const std::vector<int> harmonicMinor{0, 2, 3, 5, 7, 8, 11};
    // The empty spelling map leaves the roots without a letter, hence the question mark, while
    // quality and numeral still come from the intervals.
    const auto minor = chords(harmonicMinor, {});
    EXPECT_EQ(minor[0].name, "?m(maj7)");
    EXPECT_EQ(minor[0].roman, "i");
    EXPECT_EQ(minor[2].roman, "III");
    EXPECT_EQ(minor[2].name, "?maj7♯5");
    EXPECT_EQ(minor[6].roman, "vii°");
    // Taking every other note from 11 gives 11, 2, 5, 8, which is 3, 6 and 9 semitones above the
    // root.
    EXPECT_EQ(minor[6].roleLabels(), (std::array<std::string, 4>{"R", "♭3", "♭5", "°7"}));
    // The stack is 0, 3, 6, 11: a diminished triad with a major seventh has no chord name here,
    // but still gets a numeral.
    const ArpeggioChord unnamed = makeChord(0, {0, 2, 3, 5, 6, 8, 11}, {});
    EXPECT_EQ(unnamed.name, "?");
    EXPECT_EQ(unnamed.roman, "iø");
    EXPECT_TRUE(chordsOf("pentatonicMinor", 9).empty());
}

TEST(ArpeggiosTest, WindowsAroundTheRootsAndTheirPlayedSequence)
{
    const std::vector<int> standard{28, 33, 38, 43};
    const ArpeggioChord cMajor7{0, 0, {4, 7, 11}, "Cmaj7", "I"};
    const auto found = positions(cMajor7, standard);
    ASSERT_EQ(found.size(), 4u);
    // Each row is first fret, last fret and anchor string, counted from the lowest.
    const std::array<std::array<int, 3>, 4> windows{{{2, 6, 1}, {7, 11, 0}, {9, 13, 2}, {14, 18, 1}}};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(found[i].firstFret, windows[i][0]);
        EXPECT_EQ(found[i].lastFret, windows[i][1]);
        EXPECT_EQ(found[i].anchorString, windows[i][2]);
    }
    std::vector<int> played;
    for (const ArpeggioNote& note : playedSequence(found[0]))
        played.push_back(note.midi);
    EXPECT_EQ(played, (std::vector<int>{31, 35, 36, 40, 43, 47, 48, 47, 43, 40, 36, 35, 31}));
    // A pitch found on two strings of a window is played once, from the lower string.
    const ArpeggioPosition doubled{0, 4, 0, {{0, 3, 31, 2}, {1, 0, 31, 2}, {0, 4, 32, 0}}};
    const auto sequence = playedSequence(doubled);
    // The pitches 31 and 32 are played as 31, 32, 31.
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0].string, 0);
}

} // namespace
} // namespace qv
