/*
 * Pins down the time signature picker as data: the preset rows, what a click on a cell or chip
 * writes, and what a score has in force at a measure. Most tests walk a table of cases and stream
 * the case's name, label or measure, so a failure tells which row broke. Nothing is shared between
 * tests; clicks take the current signature as an argument and return the new one, so each
 * expectation stands on its own inputs.
 */
#include "ScorePickers/SignatureChoices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using enum RhythmicValue;
using Groups = std::vector<int>;

// Reduces the chips to their groups in list order, so one comparison checks both content and
// order. The isDefault and selected flags are dropped here and checked in a separate test.
std::vector<Groups> chipGroups(const TimeSignature& signature)
{
    std::vector<Groups> groups;
    for (const auto& chip : SignatureChoices::chips(signature))
        groups.push_back(chip.groups);
    return groups;
}

TEST(SignatureChoicesTest, PresetsAreListedByFamily)
{
    const auto rows = SignatureChoices::familyRows();
    // Asserted rather than expected, because the lines below index rows 0 to 2 and would read past
    // the end of a shorter list.
    ASSERT_EQ(rows.size(), 3u);
    const auto labels = [](const SignatureChoices::FamilyRow& row) {
        std::vector<std::string> list;
        for (const TimeSignature& preset : row.presets)
            list.push_back(preset.label());
        return list;
    };
    EXPECT_EQ(labels(rows[0]),
              (std::vector<std::string>{"4/4", "3/4", "2/4", "2/2", "3/2", "4/2", "6/4", "2/8"}));
    EXPECT_EQ(labels(rows[1]), (std::vector<std::string>{"6/8", "9/8", "12/8", "3/8", "6/16", "12/16"}));
    EXPECT_EQ(labels(rows[2]), (std::vector<std::string>{"5/4", "7/4", "5/8", "7/8", "11/8", "13/8"}));
}

TEST(SignatureChoicesTest, CellClicksWriteAndClose)
{
    const TimeSignature fourFour;
    const TimeSignature sevenEight(7, eighth);
    const TimeSignature grouped(7, eighth, Groups{3, 2, 2});
    // The third case matters most: with 7/8 grouped 3+2+2 in force, clicking the plain 7/8 preset
    // must write back the grouped signature, or a second click would wipe the user's grouping.
    // Moving from 4/4 to 7/8 stays open because 7/8 has chips to choose from, while 3/4 closes at
    // once.
    struct Case {
        const char* name;
        TimeSignature current;
        TimeSignature preset;
        TimeSignature written;
        bool closes;
    };
    for (const Case& c : {
             Case{"another simple preset", fourFour, {3, quarter}, {3, quarter}, true},
             Case{"a preset with groupings stays open", fourFour, sevenEight, sevenEight, false},
             Case{"the selected cell keeps its grouping", grouped, sevenEight, grouped, true},
             Case{"the selected cell of a preset with groupings closes", sevenEight, sevenEight, sevenEight,
                  true},
         }) {
        const auto click = SignatureChoices::clickCell(c.preset, c.current);
        EXPECT_EQ(click.written, c.written) << c.name;
        EXPECT_EQ(click.closes, c.closes) << c.name;
    }
    // Selection ignores the grouping but not the unit: plain 7/8 matches 7/8 grouped 3+2+2, and
    // 7/4 does not.
    EXPECT_TRUE(SignatureChoices::isSelected(sevenEight, grouped));
    EXPECT_FALSE(SignatureChoices::isSelected(TimeSignature(7, quarter), grouped));
    // A signature the list lacks selects no cell.
    const TimeSignature fifteen(15, sixteenth);
    for (const TimeSignature& preset : TimeSignature::common())
        EXPECT_FALSE(SignatureChoices::isSelected(preset, fifteen)) << preset.label();
}

TEST(SignatureChoicesTest, GroupingChipsOfEachSignature)
{
    // An empty list means there is no grouping to offer. Order counts and depends on the unit: 6/8
    // puts 3+3 before 2+2+2, while 6/4 starts with six ones and puts 2+2+2 before 3+3.
    struct Case {
        TimeSignature signature;
        std::vector<Groups> chips;
    };
    for (const Case& c : {
             Case{{4, quarter}, {}},
             Case{{3, eighth}, {}},
             Case{{6, eighth}, {{3, 3}, {2, 2, 2}}},
             Case{{6, sixteenth}, {{3, 3}, {2, 2, 2}}},
             Case{{5, quarter}, {{1, 1, 1, 1, 1}, {2, 3}, {3, 2}}},
             Case{{6, quarter}, {{1, 1, 1, 1, 1, 1}, {2, 2, 2}, {3, 3}}},
             Case{{5, eighth}, {{2, 3}, {3, 2}}},
             Case{{7, eighth}, {{2, 2, 3}, {2, 3, 2}, {3, 2, 2}}},
         })
        EXPECT_EQ(chipGroups(c.signature), c.chips) << c.signature.label();
    // For these longer signatures only the number is checked, and it equals the ways to write the
    // numerator as an ordered sum of twos and threes. For 9 that is 3+3+3 plus the four places the
    // 3 can take in 2+2+2+3, so 5; for 13 it is 6 + 10 = 16.
    struct Count {
        TimeSignature signature;
        std::size_t chips;
    };
    for (const Count& c : {Count{{9, eighth}, 5}, Count{{11, eighth}, 9}, Count{{12, eighth}, 12},
                           Count{{12, sixteenth}, 12}, Count{{13, eighth}, 16}})
        EXPECT_EQ(SignatureChoices::chips(c.signature).size(), c.chips) << c.signature.label();
}

TEST(SignatureChoicesTest, ChipsMarkTheCurrentGroupingAndWriteIt)
{
    const TimeSignature grouped(7, eighth, Groups{3, 2, 2});
    const auto chips = SignatureChoices::chips(grouped);
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_TRUE(chips[0].isDefault);
    EXPECT_FALSE(chips[0].selected);
    EXPECT_TRUE(chips[2].selected);
    // The default chip stores no grouping; another stores its groups.
    EXPECT_EQ(SignatureChoices::clickChip(chips[0], grouped), TimeSignature(7, eighth));
    EXPECT_EQ(SignatureChoices::clickChip(chips[1], grouped).grouping(), (Groups{2, 3, 2}));
    // With no stored grouping the default chip is the selected one, which matches clicking it
    // storing none.
    EXPECT_TRUE(SignatureChoices::chips(TimeSignature(7, eighth))[0].selected);
}

TEST(SignatureChoicesTest, PaletteReadsTheChangesInForceAtItsMeasure)
{
    ScoreContent content;
    content.tempo = Tempo(120, TimeSignature(4, quarter));
    Score score(Uuid::random(), content);
    // Measure 5 repeats what is in force and is cleaned away; measure 3 changes to 3/4.
    score.signatureChanges = {{3, TimeSignature(3, quarter)}, {5, TimeSignature(3, quarter)}};
    // The removal column is the signature that would hold at the measure once its own change is
    // gone. It differs from the current one only at measure 3, where 3/4 falls back to the opening
    // 4/4; at measure 5 the 3/4 begun at measure 3 stays.
    struct Case {
        std::int64_t measure;
        TimeSignature here;
        bool change;
        TimeSignature removal;
    };
    for (const Case& c :
         {Case{1, {4, quarter}, false, {4, quarter}}, Case{2, {4, quarter}, false, {4, quarter}},
          Case{3, {3, quarter}, true, {4, quarter}}, Case{5, {3, quarter}, false, {3, quarter}}}) {
        EXPECT_EQ(SignatureChoices::signatureHere(score, c.measure), c.here) << c.measure;
        EXPECT_EQ(SignatureChoices::hasChange(score, c.measure), c.change) << c.measure;
        EXPECT_EQ(SignatureChoices::removal(score, c.measure), c.removal) << c.measure;
    }
}

} // namespace
} // namespace qv
