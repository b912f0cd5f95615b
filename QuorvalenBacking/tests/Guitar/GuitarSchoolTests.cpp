/*
 * Parses step strings into timed guitar steps, then holds the school catalogue to the same
 * notation. A character fills one slot, and the second argument of parse is the number of slots
 * per beat. The catalogue test runs the schools' own strings through cells, so a string of the
 * wrong length in the data fails here.
 */
#include "QuorvalenBacking/Guitar/GuitarSchool.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using StepKind = GuitarStep::Kind;

TEST(GuitarCellTest, ParsesStepsLengthsAndStrokes)
{
    // At two slots per beat, the X in slot 0 is held through its dash for 1 beat, and the x in
    // slot 3 lands at 1.5.
    EXPECT_EQ(GuitarCell::parse("X-.xX-.x", 2).steps,
              (std::vector<GuitarStep>{{0, 1, StepKind::chord, false, true},
                                       {1.5, 0.5, StepKind::short_, true, false},
                                       {2, 1, StepKind::chord, false, true},
                                       {3.5, 0.5, StepKind::short_, true, false}}));
    const GuitarCell four = GuitarCell::parse("f---", 1);
    EXPECT_EQ(four.steps, (std::vector<GuitarStep>{{0, 4, StepKind::four, false, true}}));
    EXPECT_DOUBLE_EQ(four.span, 4);
    for (const char* text : {"", "| |", "q Y 7"}) {
        EXPECT_TRUE(GuitarCell::parse(text, 2).steps.empty()) << text;
    }
    EXPECT_DOUBLE_EQ(GuitarCell::parse("| |", 2).span, 0);
    const GuitarCell barred = GuitarCell::parse("c..mc.m.|mc.m.cm.", 4);
    EXPECT_DOUBLE_EQ(barred.span, 4);
    // Step 4 is the m after the bar line: eight slots precede it and the line takes none, so it
    // falls on 8 / 4 = beat 2.
    EXPECT_EQ(barred.steps[4], (GuitarStep{2, 0.25, StepKind::scratch, false, true}));
    EXPECT_EQ(barred.steps[5], (GuitarStep{2.25, 0.25, StepKind::chank, true, false}));
    // A dash after these letters adds no length, while those in the next loop grow by a slot.
    for (const char* shortLetter : {"x-", "c-", "d-", "p-"}) {
        const GuitarCell cell = GuitarCell::parse(shortLetter, 2);
        ASSERT_EQ(cell.steps.size(), 1U) << shortLetter;
        EXPECT_DOUBLE_EQ(cell.steps[0].length, 0.5) << shortLetter;
    }
    for (const char* heldLetter : {"X-", "N-", "D-", "P-", "s-", "f-", "r-"}) {
        EXPECT_DOUBLE_EQ(GuitarCell::parse(heldLetter, 2).steps[0].length, 1.0) << heldLetter;
    }
    // The dot ends the hold, so the later dash adds nothing.
    EXPECT_DOUBLE_EQ(GuitarCell::parse("X.-", 2).steps[0].length, 0.5);
}

TEST(GuitarSchoolTest, CatalogueAndArpeggios)
{
    EXPECT_EQ(GuitarSchools::ids(), (std::vector<std::string>{"cincinnati", "newyork", "memphis", "rock",
                                                              "chicago", "kingston", "kansascity", "rio"}));
    EXPECT_FALSE(GuitarSchools::school(std::string("Rock")).has_value());
    EXPECT_FALSE(GuitarSchools::school(std::nullopt).has_value());
    const GuitarSchool rio = *GuitarSchools::school(std::string("rio"));
    EXPECT_EQ(rio.shape.family, GuitarSchool::Shape::Family::ninth);
    EXPECT_EQ(rio.thumb, (std::vector<double>{0, 2}));
    const GuitarSchool picked = *rio.arpeggiated();
    EXPECT_EQ(picked.chorus, rio.arpeggio);
    EXPECT_EQ(picked.turn, rio.arpeggio);
    EXPECT_EQ(picked.ending, (std::vector<std::string>{"X-------"}));
    EXPECT_EQ(GuitarSchools::school(std::string("kingston"))->mutedChop, 0.15);
    EXPECT_EQ(GuitarSchools::school(std::string("cincinnati"))->riffs.size(), 3U);
    for (const GuitarSchool& school : GuitarSchools::all()) {
        ASSERT_TRUE(school.arpeggiated().has_value()) << school.id;
        for (const auto* texts :
             {&school.chorus, &school.verse, &school.bridge, &school.turn, &school.ending}) {
            for (const GuitarCell& cell : school.cells(*texts)) {
                // A dropped or extra slot in a catalogue string changes the span, and the message
                // then names the school.
                EXPECT_TRUE(cell.span == 4 || cell.span == 8) << school.id << " " << cell.span;
                EXPECT_FALSE(cell.steps.empty()) << school.id;
            }
        }
    }
}

} // namespace
} // namespace qv
