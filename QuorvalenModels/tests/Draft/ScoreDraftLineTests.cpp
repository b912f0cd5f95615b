/*
 * Checks the edits that treat a score as one line of notes: deleting, pasting, reordering,
 * shifting by scale steps and changing strings. A test builds a draft from onsets and lengths in
 * seconds, runs an edit, then compares the resulting spans, the cursor or the revision counter. A
 * revision that stands still shows that a call changed nothing. Notes are addressed by id, and the
 * ids are read from the draft once it is built.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using enum RhythmicValue;
using test::noteAt;
using test::scoreWithNotes;
using Spans = std::vector<std::pair<double, double>>;

// The default tempo is 120 bpm, so the quarter figure lasts 0.5 s.
ScoreDraft lineDraftOf(std::vector<TranscribedNote> notes)
{
    return ScoreDraft(scoreWithNotes(std::move(notes)), NotatedDuration(quarter));
}

Spans lineSpans(const ScoreDraft& draft)
{
    Spans result;
    for (const auto& note : draft.score.notes) {
        result.emplace_back(note.onset(), note.endTime());
    }
    return result;
}

TEST(ScoreDraftLineTest, DeletingClosesGapsOrLeavesRests)
{
    // Closing the gap pulls back whatever follows the deleted entry in the list, by its 0.5 s. The
    // second note at 2 therefore lands on 1.5, overlapping the first note, and the cursor goes
    // from 3 to 2.5.
    auto draft = lineDraftOf({noteAt(0, 2), noteAt(2, 0.5), noteAt(2, 0.5), noteAt(2.5, 1)});
    draft.cursor = 3;
    draft.deleteNote(draft.score.notes[1].id(), true);
    EXPECT_EQ(lineSpans(draft), (Spans{{0, 2}, {1.5, 2}, {2, 3}}));
    EXPECT_EQ(draft.cursor, 2.5);

    // Without closing, a deleted note becomes a rest of the same tuplet under a new id. A rest has
    // nothing left to delete, so it counts as 0 and records no revision.
    auto rests = lineDraftOf({noteAt(0, 0.5).withTuplet(Tuplet(3, 2)), TranscribedNote::rest(0.5, 0.5)});
    const Uuid old = rests.score.notes[0].id();
    rests.deleteNote(rests.score.notes[1].id(), false);
    EXPECT_EQ(rests.revision, 0);
    EXPECT_EQ(rests.deleteNotes({rests.score.notes[1].id()}, false), 0u);
    rests.deleteNote(old, false);
    EXPECT_TRUE(rests.score.notes[0].isRest());
    EXPECT_EQ(rests.score.notes[0].tuplet(), Tuplet(3, 2));
    EXPECT_NE(rests.score.notes[0].id(), old);

    // The random id is skipped, not counted. Both removals share one history entry, so a single
    // undo restores them.
    auto several = lineDraftOf({noteAt(0, 0.5), noteAt(0.5, 0.5), noteAt(1, 0.5), noteAt(1.5, 0.5)});
    EXPECT_EQ(
        several.deleteNotes({several.score.notes[0].id(), several.score.notes[2].id(), Uuid::random()}, true),
        2u);
    EXPECT_EQ(lineSpans(several), (Spans{{0, 0.5}, {0.5, 1}}));
    EXPECT_EQ(several.history.size(), 1u);
}

TEST(ScoreDraftLineTest, PastingLaysCopiesEndToEnd)
{
    auto draft = lineDraftOf({noteAt(0, 1), noteAt(1, 1)});
    EXPECT_TRUE(draft.paste({}).empty());
    EXPECT_TRUE(draft.paste({noteAt(0, 0)}).empty());
    EXPECT_EQ(draft.revision, 0);

    draft.cursor = 0.5;
    // Copies are laid out by onset, not by clipboard order: the note from 3 comes first. Their
    // lengths add up to 1 s, so the note at 1 moves to 2, while the one the cursor stands in keeps
    // its span.
    const std::vector clipboard{noteAt(5, 0.25, 50), noteAt(3, 0.5, 45), noteAt(9, 0.25, 52)};
    const auto ids = draft.paste(clipboard);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(lineSpans(draft), (Spans{{0, 1}, {0.5, 1}, {1, 1.25}, {1.25, 1.5}, {2, 3}}));
    EXPECT_EQ(draft.score.notes[1].midiNote(), 45);
    EXPECT_EQ(draft.cursor, 1.5);
    // Pasted copies get fresh ids, so the same clipboard can be pasted twice without two notes
    // sharing one.
    const auto again = draft.paste(clipboard);
    EXPECT_NE(again[0], ids[0]);

    draft.clearNotes();
    EXPECT_TRUE(draft.score.notes.empty());
    EXPECT_EQ(draft.cursor, 0);
}

TEST(ScoreDraftLineTest, MovingReordersAndClosesGaps)
{
    auto draft = lineDraftOf({noteAt(0, 1, 40), noteAt(1, 0.5, 41), noteAt(1.5, 0.5, 42)});
    const Uuid a = draft.score.notes[0].id();
    const Uuid b = draft.score.notes[1].id();
    const Uuid c = draft.score.notes[2].id();
    // A note moved forward lands after its target, a note moved back lands before it. The order
    // goes from a b c to b a c, then to c b a, which is why c cannot go further back nor a further
    // on.
    EXPECT_TRUE(draft.moveNote(a, b));
    EXPECT_EQ(lineSpans(draft), (Spans{{0, 0.5}, {0.5, 1.5}, {1.5, 2}}));
    EXPECT_EQ(draft.score.notes[0].id(), b);
    EXPECT_TRUE(draft.moveNote(c, b));
    EXPECT_EQ(draft.score.notes[0].id(), c);
    EXPECT_FALSE(draft.moveNote(a, a));
    EXPECT_FALSE(draft.moveNoteBy(a, 0));
    EXPECT_FALSE(draft.moveNoteBy(c, -1));
    EXPECT_FALSE(draft.moveNoteBy(a, 1));
    EXPECT_EQ(draft.revision, 2);

    const Tuplet triplet(3, 2);
    // Entries 1 to 3 form one triplet. A member may not leave the group and an outside note may
    // not land inside it, but two members may swap places.
    auto tuplets = lineDraftOf({noteAt(0, 0.5), noteAt(0.5, 1 / 6.0).withTuplet(triplet),
                                noteAt(0.5 + 1 / 6.0, 1 / 6.0).withTuplet(triplet),
                                noteAt(0.5 + 2 / 6.0, 1 / 6.0).withTuplet(triplet), noteAt(1, 0.5)});
    EXPECT_FALSE(tuplets.moveNote(tuplets.score.notes[2].id(), tuplets.score.notes[0].id()));
    EXPECT_FALSE(tuplets.moveNote(tuplets.score.notes[0].id(), tuplets.score.notes[2].id()));
    EXPECT_TRUE(tuplets.moveNoteBy(tuplets.score.notes[2].id(), 1));
    EXPECT_EQ(tuplets.revision, 1);
}

TEST(ScoreDraftLineTest, DiatonicShifts)
{
    struct Case {
        std::int64_t pitch, steps, fifths;
        std::optional<std::int64_t> expected;
    };
    // Steps follow the key: with one flat, 69 goes up to 70, where a key without accidentals would
    // give 71. Results outside 0 to 127 give no value.
    const Case cases[] = {
        {64, 1, 0, 65},          {71, 1, 0, 72}, {69, 1, -1, 70}, {65, -1, 0, 64}, {127, 1, 0, std::nullopt},
        {0, -1, 0, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(pitchShiftedBySteps(c.pitch, c.steps, c.fifths), c.expected) << c.pitch;
    }

    auto draft = lineDraftOf({noteAt(0, 0.5, 64).withPosition(TabPosition{0, 21}), noteAt(0.5, 0.5, 127),
                              TranscribedNote::rest(1, 0.5)});
    EXPECT_EQ(draft.shiftSteps({draft.score.notes[2].id()}, 1), 0u);
    // The count covers the two pitched notes, even though 127 has no step above it and stays put.
    // The rest is left out.
    EXPECT_EQ(draft.shiftSteps(
                  {draft.score.notes[0].id(), draft.score.notes[1].id(), draft.score.notes[2].id()}, 1),
              2u);
    EXPECT_EQ(draft.score.notes[0].midiNote(), 65);
    EXPECT_FALSE(draft.score.notes[0].position());
    EXPECT_EQ(draft.score.notes[1].midiNote(), 127);
    EXPECT_EQ(draft.revision, 1);
}

TEST(ScoreDraftLineTest, RestringingAndMuting)
{
    auto draft =
        lineDraftOf({noteAt(0, 0.5, 40).withPosition(TabPosition{1, 2}), TranscribedNote::rest(0.5, 0.5)});
    const Uuid id = draft.score.notes[0].id();
    EXPECT_FALSE(draft.moveToString(id, 0)); // below the open G
    EXPECT_FALSE(draft.moveToString(id, 4));
    EXPECT_FALSE(draft.moveToString(draft.score.notes[1].id(), 1));
    // Asking for the string the note is already on succeeds without recording a revision.
    EXPECT_TRUE(draft.moveToString(id, 1));
    EXPECT_EQ(draft.revision, 0);
    // The open string 3 is 28, so pitch 40 falls on fret 12.
    EXPECT_TRUE(draft.moveToString(id, 3));
    EXPECT_EQ(draft.score.notes[0].position(), (TabPosition{3, 12}));
    auto high = lineDraftOf({noteAt(0, 0.5, 53)});
    EXPECT_FALSE(high.moveToString(high.score.notes[0].id(), 3)); // fret 25

    draft.setMuted(false, id);
    EXPECT_EQ(draft.revision, 1);
    draft.setMuted(true, id);
    EXPECT_TRUE(draft.score.notes[0].isMuted());
    EXPECT_EQ(draft.revision, 2);
}

} // namespace
} // namespace qv
