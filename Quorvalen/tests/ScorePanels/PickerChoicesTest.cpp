/*
 * Checks the values behind two pickers: the interval and link of a grace note, and a strip of
 * measure cells with its time signature choices. The grace tests go from a choice to its label,
 * then from a set of selected note ids back to a choice. The cell tests supply their own
 * measure-to-x function, so each expected position can be worked out by hand.
 */
#include "ScorePanels/GraceChoices.h"
#include "ScorePanels/MeasureStripCells.h"

#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

QString graceLabel(const char* kindKey, const char* amount)
{
    return localizedFormat("scores.grace.choice", {localized(kindKey).toStdString(), std::string(amount)});
}

TEST(GraceChoiceTest, LabelsNameTheKindAndTheSignedAmount)
{
    struct Case {
        GraceChoice choice;
        const char* kindKey;
        const char* amount;
    };
    // A legato grace is named by its direction: below the main note it is a hammer-on, above it a
    // pull-off, and zero counts as a pull-off written "+0". Negative amounts carry the minus sign
    // U+2212, not the ASCII hyphen.
    const Case cases[] = {
        {{-2, NoteLink::legato}, "scores.grace.hammer", "\u22122"},
        {{1, NoteLink::legato}, "scores.grace.pullOff", "+1"},
        {{0, NoteLink::legato}, "scores.grace.pullOff", "+0"},
        {{2, NoteLink::slide}, "scores.grace.slide", "+2"},
        {{3, NoteLink::none}, "scores.grace", "+3"},
        {{3, NoteLink::shiftSlide}, "scores.grace.slide", "+3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraceChoice::label(c.choice), graceLabel(c.kindKey, c.amount)) << c.kindKey << c.amount;
    EXPECT_EQ(GraceChoice::choices().size(), 6u);
    EXPECT_EQ(GraceChoice::choices()[2], (GraceChoice{2, NoteLink::legato}));
}

TEST(GraceChoiceTest, TheFirstSelectedNoteDecides)
{
    const auto note = [](double onset, std::int64_t midi) {
        TranscribedNote::Fields fields;
        fields.id = Uuid::random();
        fields.midiNote = midi;
        fields.onset = onset;
        fields.duration = 0.5;
        return TranscribedNote(fields);
    };
    std::vector<TranscribedNote> notes{
        TranscribedNote::rest(0, 0.5), note(0.5, 40).withGrace(GraceNote(43, {}, NoteLink::legato)),
        note(1, 45).withGrace(GraceNote(43, {}, NoteLink::slide)), note(1.5, 47)};
    const auto ids = [&](std::initializer_list<std::size_t> at) {
        std::set<Uuid> set;
        for (std::size_t i : at)
            set.insert(notes[i].id());
        return set;
    };
    // The rest at index 0 is passed over, so note 1 decides: grace 43 minus main note 40 gives 3.
    // For note 2 below, 43 - 45 gives -2.
    EXPECT_EQ(GraceChoice::current(notes, ids({0, 1, 2})), (GraceChoice{3, NoteLink::legato}));
    EXPECT_EQ(GraceChoice::current(notes, ids({2, 3})), (GraceChoice{-2, NoteLink::slide}));
    EXPECT_EQ(GraceChoice::current(notes, ids({3, 2})), (GraceChoice{-2, NoteLink::slide}));
    EXPECT_EQ(GraceChoice::current(notes, ids({3})), std::nullopt);
    EXPECT_EQ(GraceChoice::current(notes, ids({0})), std::nullopt);

    notes[1] = notes[1].withLink(NoteLink::slide);
    notes[2] = notes[2].withLink(NoteLink::slide);
    EXPECT_EQ(selectionLink(notes, ids({0, 1, 2})), NoteLink::slide);
    // Note 3 has no link, so the selection disagrees and reads as none.
    EXPECT_EQ(selectionLink(notes, ids({1, 3})), NoteLink::none);
    EXPECT_EQ(selectionLink(notes, ids({0})), NoteLink::none);
    EXPECT_EQ(linkDisplayName(NoteLink::shiftSlide), localized("link.shiftSlide"));
}

TEST(MeasureStripCellTest, CellsSitOverTheirMeasures)
{
    // Measure 5 is 100 points wide, 6 to 8 only 10.
    const auto x = [](std::int64_t m) {
        return m <= 6 ? 100.0 * static_cast<double>(m - 5) + 20 : 120.0 + 10 * static_cast<double>(m - 6);
    };
    const auto cells = MeasureStripCell::cells({5, 8}, x, MeasureRange{3, 7});
    // Each cell starts 6 points left of its measure: x(5) = 20 gives 14. Its width is the
    // measure's less 2, so 100 gives 98, but 10 would give 8 and is raised to 12. Narrow cells
    // therefore overlap: measure 6 covers 114 to 126, measure 7 starts at 124.
    const std::vector<MeasureStripCell> expected{
        {5, 14, 98, true}, {6, 114, 12, true}, {7, 124, 12, true}, {8, 134, 12, false}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(MeasureStripCell::cellAt(cells, 20), std::optional<std::size_t>(0));
    EXPECT_EQ(MeasureStripCell::cellAt(cells, 125), std::optional<std::size_t>(2)); // overlap: later cell
    EXPECT_EQ(MeasureStripCell::cellAt(cells, 10), std::nullopt);
    EXPECT_FALSE(MeasureStripCell::cells({5, 5}, x, std::nullopt)[0].selected);
}

TEST(MeasureStripCellTest, CheckMarkNeedsTheSameGrouping)
{
    EXPECT_EQ(MeasureStripCell::checkedSignature(TimeSignature(6, RhythmicValue::eighth)),
              std::optional<std::size_t>(8));
    // Seven eighths are grouped 1 + 6 here, and no offered signature is checked for that grouping.
    EXPECT_EQ(MeasureStripCell::checkedSignature(TimeSignature(7, RhythmicValue::eighth, std::vector{1, 6})),
              std::nullopt);
    EXPECT_EQ(MeasureStripCell::checkedSignature(TimeSignature()), std::optional<std::size_t>(0));
}

} // namespace
} // namespace qv
