/*
 * Checks three-note bass shapes on pairs of neighbouring strings: how the frets are found, how the
 * notes are spelled, and how a view picks and describes the shape on show. A shape holds its lower
 * string, its quality and the frets of root, third and fifth; the root lies on the lower string,
 * the other two on the next one.
 */
#include "Scales/BassTriads.h"

#include "Shell/Localization/NoteNaming.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const std::vector<int> standard{28, 33, 38, 43};

TEST(BassTriadsTest, ShapesClimbAnOctaveWhenTheThirdWouldFallBelowTheNutAndStopAtMidi55)
{
    using Shape = BassTriadShape;
    const auto major = BassTriadQuality::major;
    // For C on the lowest pair, 28 + 8 = 36, 33 + 7 = 40 and 33 + 10 = 43 give C, E and G.
    EXPECT_EQ(Shape::generate(0, major, standard),
              (std::vector<std::optional<Shape>>{Shape{0, major, 8, 7, 10}, Shape{1, major, 3, 2, 5},
                                                 Shape{2, major, 10, 9, 12}}));
    // E at the open string would put its third at fret -1 of the A string, so the whole shape
    // moves up twelve frets.
    EXPECT_EQ(Shape::generate(4, major, standard).front(), (Shape{0, major, 12, 11, 14}));
    // D on the top pair also has to climb, but its fifth would then be 43 + 14 = 57, above 55, so
    // the pair keeps an empty place.
    EXPECT_EQ(Shape::generate(2, major, standard).back(), std::nullopt);
    // A single string has no neighbour, so the list itself is empty.
    EXPECT_TRUE(Shape::generate(0, major, {28}).empty());
}

TEST(BassTriadsTest, SpellingKeepsTheLettersOfTheTriad)
{
    const auto spelled = [&](int root, BassTriadQuality quality) {
        std::string text;
        for (const Note& note : triadChord(root, quality).notes())
            text += (text.empty() ? "" : " ") + NoteNaming::noteName(note);
        return text;
    };
    EXPECT_EQ(spelled(1, BassTriadQuality::minor), "C♯ E G♯");
    EXPECT_EQ(spelled(1, BassTriadQuality::major), "C♯ E♯ G♯");
    EXPECT_EQ(spelled(3, BassTriadQuality::major), "E♭ G B♭");
    EXPECT_EQ(spelled(6, BassTriadQuality::augmented), "F♯ A♯ C𝄪");
    EXPECT_EQ(spelled(8, BassTriadQuality::diminished), "A♭ C♭ E♭♭");
    EXPECT_EQ(formula(BassTriadQuality::diminished), "R · ♭3 · ♭5");
    // The title writes the double flat as its one sign.
    const TriadsView view{8, standard, {}, std::nullopt};
    const auto shape = *BassTriadShape::generate(8, BassTriadQuality::diminished, standard)[0];
    const std::string title = view.titleText(shape);
    EXPECT_EQ(title.substr(title.find(" — ")), " — A♭ · C♭ · E𝄫");
}

TEST(BassTriadsTest, TheDisplayedShapeKeepsItsPairAndQualityForANewRoot)
{
    TriadsView view{0, standard, {0, 2, 4, 5, 7, 9, 11}, std::nullopt};
    EXPECT_EQ(view.displayedShape(), (BassTriadShape{0, BassTriadQuality::major, 8, 7, 10}));
    const BassTriadShape cMinor = *BassTriadShape::generate(0, BassTriadQuality::minor, standard)[1];
    view.selected = cMinor;
    EXPECT_EQ(view.titleText(cMinor), "Cm — C · E♭ · G");
    EXPECT_EQ(view.positionsText(*view.displayedShape()), "A3 · D1 · D5");
    // The flags follow root, third, fifth: E♭ is not in C major.
    EXPECT_EQ(view.outOfScale(cMinor), (std::array<bool, 3>{false, true, false}));
    view.root = 7;
    EXPECT_EQ(view.displayedShape()->lowString, 1);
    EXPECT_EQ(view.displayedShape()->quality, BassTriadQuality::minor);
    // G on the A string is fret 10, 33 + 10 = 43; the minor third and the fifth follow on the D
    // string.
    EXPECT_EQ(view.midiNotes(*view.displayedShape()), (std::array<int, 3>{43, 46, 50}));
    EXPECT_EQ(view.pairName(2), "D-G");
    // The selection names a pair that one string cannot offer.
    view.openLowestFirst = {28};
    EXPECT_EQ(view.displayedShape(), std::nullopt);
}

} // namespace
} // namespace qv
