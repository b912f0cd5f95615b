/*
 * Checks how a pattern text becomes timed keyboard steps, and that the built-in catalogue holds up
 * under the same reading. The parser cases fix how the two hands, held steps and bar marks are
 * read. The catalogue cases look schools up by id, style and instrument, derive an arpeggio
 * variant from one of them, and parse the schools' pattern texts to prove that they fill whole
 * bars.
 */
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Kind = KeysStep::Kind;

TEST(KeysCellTest, ParsesHandsLengthsAndOrder)
{
    // Two characters make a beat, so eight span 4 beats. The hands are merged by time, with the
    // part before the slash first on a tie: X and B both start at beat 0 and last 4 / 2 = 2 beats,
    // while the second n, at index 6, starts at beat 3.
    const KeysCell worked = KeysCell::parse("X---n.n./B---f...", 2);
    EXPECT_DOUBLE_EQ(worked.span, 4);
    EXPECT_EQ(worked.steps, (std::vector<KeysStep>{{0, 2, Kind::chord, true, 0},
                                                   {0, 2, Kind::root, true, 0},
                                                   {2, 0.5, Kind::note, true, 4},
                                                   {2, 0.5, Kind::fifth, true, 4},
                                                   {3, 0.5, Kind::note, true, 6}}));
    // Each hand has its own letters: B before the slash and X after it add no step, yet the span
    // still counts their characters. A third part is dropped, so X/B/X gives two steps.
    const struct {
        const char* text;
        int steps;
        std::size_t count;
        double span;
    } cases[] = {
        {"", 2, 0, 0},      {"/", 2, 0, 0},      {"X", 4, 1, 0.25},
        {"x---/", 2, 1, 2}, {"B---/X", 2, 0, 2}, {"X/B/X", 2, 2, 0.5},
    };
    for (const auto& c : cases) {
        const KeysCell cell = KeysCell::parse(c.text, c.steps);
        EXPECT_EQ(cell.steps.size(), c.count) << c.text;
        EXPECT_DOUBLE_EQ(cell.span, c.span) << c.text;
    }
    // Dashes lengthen X but not x, and a dot ends the hold, so the dashes after it in X.-- add
    // nothing.
    EXPECT_DOUBLE_EQ(KeysCell::parse("x---/", 2).steps[0].length, 0.5);
    EXPECT_DOUBLE_EQ(KeysCell::parse("X.--", 2).steps[0].length, 0.5);
    // The bar mark takes up no step: eight characters and three dots precede the last x, giving
    // index 11 and beat 11 / 2 = 5.5.
    const KeysCell barred = KeysCell::parse("X---..x-|...x----", 2);
    EXPECT_DOUBLE_EQ(barred.span, 8);
    ASSERT_EQ(barred.steps.size(), 3U);
    EXPECT_EQ(barred.steps[2], (KeysStep{5.5, 0.5, Kind::short_, false, 11}));
}

TEST(KeysSchoolTest, CatalogueQueries)
{
    ASSERT_EQ(KeysSchools::all().size(), 11U);
    EXPECT_EQ(KeysSchools::all().front().id, "chicago");
    EXPECT_EQ(KeysSchools::all().back().id, "ballad");
    EXPECT_TRUE(KeysSchools::ids(StyleKind::punk).empty());
    EXPECT_TRUE(KeysSchools::ids(StyleKind::metal).empty());
    EXPECT_EQ(KeysSchools::ids(StyleKind::samba), (std::vector<std::string>{"montuno"}));
    // Ids are matched by exact case.
    EXPECT_FALSE(KeysSchools::school(std::string("Chicago")).has_value());
    EXPECT_FALSE(KeysSchools::school(std::nullopt).has_value());
    EXPECT_EQ(KeysSchools::instrument("clavinet"), BackingResources::Keys::clav);
    EXPECT_EQ(KeysSchools::instrument("neosoul"), BackingResources::Keys::electricPiano);
    EXPECT_FALSE(KeysSchools::instrument("nowhere").has_value());

    const KeysSchool ballad = *KeysSchools::school(std::string("ballad"));
    const KeysSchool variant = *ballad.arpeggioVariant();
    const std::vector<std::string> arpeggio{"nnnnnnnn/B---f...", "n-n-n-n-/B-------"};
    EXPECT_EQ(variant.chorus, arpeggio);
    EXPECT_EQ(variant.turn, arpeggio);
    EXPECT_EQ(variant.ending, (std::vector<std::string>{"X-------/B-------"}));
    EXPECT_EQ(variant.riffs,
              (std::vector<std::vector<int>>{{0, 2, 4, 1, 4, 2, 0, 2}, {0, 2, 4, 5, 4, 2, 1, 2}}));
    KeysSchool plain = ballad;
    // With no arpeggio texts the result is empty, not an unchanged copy of the school.
    plain.arpeggio.clear();
    EXPECT_FALSE(plain.arpeggioVariant().has_value());
}

TEST(KeysSchoolTest, EveryCatalogueCellFillsWholeBars)
{
    for (const KeysSchool& school : KeysSchools::all()) {
        for (const auto* texts : {&school.chorus, &school.verse, &school.bridge, &school.turn, &school.ending,
                                  &school.arpeggio}) {
            for (const KeysCell& cell : school.cells(*texts)) {
                EXPECT_TRUE(cell.span == 4 || cell.span == 8) << school.id << " span " << cell.span;
                for (const KeysStep& step : cell.steps) {
                    // The small margin absorbs rounding in the sum.
                    EXPECT_LE(step.beat + step.length, cell.span + 1e-9) << school.id;
                }
            }
        }
    }
}

} // namespace
} // namespace qv
