#include "QuorvalenModels/Transcribing/TabFingering.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;
using Positions = std::vector<std::optional<TabPosition>>;
const TabFingering::Weights& standardWeights = TabFingering::Weights::standard();

TranscribedNote note(std::int64_t midi, std::optional<TabPosition> position = std::nullopt,
                     NoteLink link = NoteLink::none)
{
    return noteAt(0, 0.5, midi).withPosition(position).withLink(link);
}

TabFingering::Result assign(const std::vector<TranscribedNote>& notes,
                            const std::map<std::size_t, TabPosition>& pins = {})
{
    return TabFingering::assign(notes, Tuning::standard(), 24, standardWeights, pins);
}

TEST(TabFingeringTest, EmptyRestsAndUnplayableNotes)
{
    EXPECT_TRUE(assign({}).positions.empty());
    EXPECT_TRUE(assign({}).unplayableIndices.empty());

    const auto rests = assign({TranscribedNote::rest(0, 1), TranscribedNote::rest(1, 1)});
    EXPECT_EQ(rests.positions, (Positions{std::nullopt, std::nullopt}));
    EXPECT_TRUE(rests.unplayableIndices.empty());

    // The note after the gap is not linked across it: a slide cannot force a string.
    const auto gap = assign({note(40), note(20), note(70), note(45, std::nullopt, NoteLink::slide)});
    EXPECT_EQ(gap.unplayableIndices, (std::vector<std::size_t>{1, 2}));
    EXPECT_FALSE(gap.positions[1]);
    EXPECT_TRUE(gap.positions[3]);
}

TEST(TabFingeringTest, SingleNotesTakeTheCheapestPlace)
{
    struct Case {
        std::int64_t midi;
        TabPosition expected;
    };
    const Case cases[] = {{33, {3, 5}}, {43, {1, 5}}, {28, {3, 0}}, {50, {0, 7}}};
    for (const Case& c : cases) {
        EXPECT_EQ(assign({note(c.midi)}).positions, (Positions{c.expected})) << c.midi;
    }
}

TEST(TabFingeringTest, HandMovementBeyondTheSpanCosts)
{
    // From fret 2 the G at fret 5 of the D string is within the span (0.5) and beats the
    // open G string (0.8); from fret 1 the shift costs 1.0 more and the open string wins.
    EXPECT_EQ(assign({note(30, TabPosition{3, 2}), note(43)}).positions[1], (TabPosition{1, 5}));
    EXPECT_EQ(assign({note(29, TabPosition{3, 1}), note(43)}).positions[1], (TabPosition{0, 0}));
    // An open string leaves the hand where it was.
    EXPECT_EQ(assign({note(29, TabPosition{3, 1}), note(43, TabPosition{0, 0}), note(43)}).positions[2],
              (TabPosition{0, 0}));
}

TEST(TabFingeringTest, StoredAndPinnedPositions)
{
    // A stored position that sounds the note wins over a cheaper one.
    EXPECT_EQ(assign({note(33, TabPosition{2, 0})}).positions, (Positions{TabPosition{2, 0}}));
    // A stored position that does not sound the note is ignored.
    EXPECT_EQ(assign({note(33, TabPosition{2, 3})}).positions, (Positions{TabPosition{3, 5}}));
    // Pins decide notes without a usable stored position; a wrong pin is ignored.
    EXPECT_EQ(assign({note(33)}, {{0, TabPosition{2, 0}}}).positions, (Positions{TabPosition{2, 0}}));
    EXPECT_EQ(assign({note(33)}, {{0, TabPosition{1, 0}}}).positions, (Positions{TabPosition{3, 5}}));
    EXPECT_EQ(assign({note(33, TabPosition{3, 5})}, {{0, TabPosition{2, 0}}}).positions,
              (Positions{TabPosition{3, 5}}));
    EXPECT_EQ(assign({note(33)}, {{7, TabPosition{2, 0}}}).positions, (Positions{TabPosition{3, 5}}));
}

TEST(TabFingeringTest, LinkedNotesStayOnTheirString)
{
    // A hammer-on from the open A string stays on it.
    const auto legato = assign({note(33, TabPosition{2, 0}), note(35, std::nullopt, NoteLink::legato)});
    EXPECT_EQ(legato.positions[1], (TabPosition{2, 2}));
    // A slide from an open string would cost 100: it moves to fretted places instead.
    const auto slide = assign({note(33), note(35, std::nullopt, NoteLink::slide)});
    EXPECT_EQ(slide.positions, (Positions{TabPosition{3, 5}, TabPosition{3, 7}}));
}

TEST(TabFingeringTest, FretPositionsInStringOrder)
{
    EXPECT_EQ(TabFingering::fretPositions(Tuning::standard(), 43, 24),
              (std::vector<TabPosition>{{0, 0}, {1, 5}, {2, 10}, {3, 15}}));
    EXPECT_EQ(TabFingering::fretPositions(Tuning::standard(), 43, 9),
              (std::vector<TabPosition>{{0, 0}, {1, 5}}));
    EXPECT_TRUE(TabFingering::fretPositions(Tuning::standard(), 27, 24).empty());
}

TEST(TabFingeringTest, RefitRepairsOnlyWrongPositions)
{
    EXPECT_TRUE(TabFingering::refitPositions({}, Tuning::standard()).empty());
    const std::vector good{note(33, TabPosition{3, 5}), note(40), TranscribedNote::rest(1, 1)};
    EXPECT_EQ(TabFingering::refitPositions(good, Tuning::standard())[0].position(), (TabPosition{3, 5}));
    EXPECT_FALSE(TabFingering::refitPositions(good, Tuning::standard())[1].position());

    const std::vector wrong{note(33, TabPosition{3, 4}), note(33, TabPosition{5, 0}),
                            note(33, TabPosition{2, -1}), note(20, TabPosition{3, 1}),
                            note(35, TabPosition{2, 2})};
    const auto refitted = TabFingering::refitPositions(wrong, Tuning::standard());
    EXPECT_EQ(refitted[0].position(), (TabPosition{3, 5}));
    EXPECT_TRUE(refitted[1].position());
    EXPECT_TRUE(refitted[2].position());
    EXPECT_FALSE(refitted[3].position());
    EXPECT_EQ(refitted[4].position(), (TabPosition{2, 2}));
    EXPECT_EQ(refitted[4].id(), wrong[4].id());

    // Rests are never refitted; a grace note with a wrong position loses it and a shift
    // slide to it reads as a slide.
    TranscribedNote::Fields restFields = TranscribedNote::rest(0, 1).fields();
    restFields.position = TabPosition{9, 9};
    const TranscribedNote rest(restFields);
    const TranscribedNote graced =
        note(40, TabPosition{3, 12}).withGrace(GraceNote(38, TabPosition{0, 0}, NoteLink::slide));
    const auto kept = TabFingering::refitPositions({rest, graced}, Tuning::standard());
    EXPECT_EQ(kept[0].position(), (TabPosition{9, 9}));
    EXPECT_EQ(kept[1].grace(), GraceNote(38, std::nullopt, NoteLink::slide));
    EXPECT_EQ(kept[1].position(), (TabPosition{3, 12}));
}

TEST(TabFingeringTest, CompleteFillsMissingPositionsAroundPinnedOnes)
{
    const std::vector notes{note(45, TabPosition{0, 2}), note(47), note(33, TabPosition{0, 9}),
                            TranscribedNote::rest(1, 1)};
    const auto completed = TabFingering::completePositions(notes, Tuning::standard());
    EXPECT_EQ(completed[0].position(), (TabPosition{0, 2}));
    EXPECT_EQ(completed[1].position(), (TabPosition{0, 4}));
    EXPECT_EQ(completed[2].position(), (TabPosition{3, 5}));
    EXPECT_FALSE(completed[3].position());
    // With every position valid the notes come back as they were.
    const std::vector valid{note(45, TabPosition{0, 2})};
    EXPECT_EQ(TabFingering::completePositions(valid, Tuning::standard())[0].fields().position,
              valid[0].fields().position);
}

} // namespace
} // namespace qv
