/*
 * Exercises the score draft as an editing session: opening a score, placing the cursor, entering
 * and deleting notes, changing tempo, signatures, tuning and figures, then undoing and redoing.
 * Times are in seconds, so expected values depend on the tempo, which is 120 bpm unless a test
 * sets another. Entry starts from the cursor and takes its length from the current figure. Tests
 * often write the cursor or figure directly, which leaves history and revision untouched, and then
 * read those two to see which calls count as edits.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using enum RhythmicValue;
using test::noteAt;
using test::scoreWithNotes;

ScoreDraft draftOf(std::vector<TranscribedNote> notes, NotatedDuration figure = NotatedDuration(quarter))
{
    return ScoreDraft(scoreWithNotes(std::move(notes)), figure);
}

std::vector<std::pair<double, double>> spans(const ScoreDraft& draft)
{
    std::vector<std::pair<double, double>> result;
    for (const auto& note : draft.score.notes) {
        result.emplace_back(note.onset(), note.endTime());
    }
    return result;
}

TEST(ScoreDraftTest, OpeningFillsGapsOfWrittenScores)
{
    // The silence from 1 to 1.5 becomes a rest on opening, so the entries follow one another
    // without holes. This is not an edit: the revision stays 0 and the cursor waits at the end.
    const auto draft = draftOf({noteAt(0, 1), noteAt(1.5, 0.5)});
    EXPECT_EQ(spans(draft), (std::vector<std::pair<double, double>>{{0, 1}, {1, 1.5}, {1.5, 2}}));
    EXPECT_TRUE(draft.score.notes[1].isRest());
    EXPECT_DOUBLE_EQ(draft.cursor, 2);
    EXPECT_EQ(draft.revision, 0);

    // A gap before the first note is filled as well: a rest from 0 to 1, then the note.
    EXPECT_EQ(draftOf({noteAt(1, 0.5)}).score.notes.size(), 2u);
    EXPECT_EQ(draftOf({noteAt(0, 1), noteAt(1.005, 0.5)}).score.notes.size(), 2u); // under 2 % of a beat
    Score played = scoreWithNotes({noteAt(0, 1), noteAt(1.5, 0.5)});
    // A played score keeps its silences as they are, so no rest is added between the two notes.
    played.origin = ScoreContent::Origin::played;
    EXPECT_EQ(ScoreDraft(played, NotatedDuration(quarter)).score.notes.size(), 2u);
    EXPECT_EQ(draftOf({}).cursor, 0);
}

TEST(ScoreDraftTest, CursorPlacementAndPosition)
{
    // Opening gives entries at 0 to 1, a rest at 1 to 3 and a note at 3 to 4. Placement goes to
    // the start of the entry under the given time and stays between 0 and the end at 4.
    auto draft = draftOf({noteAt(0, 1), noteAt(3, 1)});
    EXPECT_EQ(draft.placeCursor(-3), 0);
    EXPECT_EQ(draft.placeCursor(0.5), 0);
    EXPECT_EQ(draft.placeCursor(1 - 1e-7), 1); // no longer inside the first note: the gap rest
    EXPECT_EQ(draft.placeCursor(9), 4);
    EXPECT_EQ(draft.revision, 0);
    EXPECT_FALSE(draft.canUndo());

    draft.cursor = 0.1;
    draft.moveCursor(-1);
    EXPECT_EQ(draft.cursor, 0);
    // Measure and beat both count from 1. A 4/4 measure lasts 2 s here, so 2.75 is 0.75 s, or 1.5
    // beats, into measure 2, which reads as beat 2.5.
    draft.cursor = 2.75;
    EXPECT_EQ(draft.cursorPosition(), (std::pair<std::int64_t, double>{2, 2.5}));
    draft.cursor = 2;
    EXPECT_EQ(draft.cursorPosition(), (std::pair<std::int64_t, double>{2, 1.0}));
    // A plain eighth lasts 0.25 s; three in the time of two makes it 1/6 s.
    draft.figure = NotatedDuration(eighth, 0, Tuplet(3, 2));
    EXPECT_NEAR(draft.figureDuration(), 1.0 / 6, 1e-12);
    draft.score.tempo = Tempo(90);
    // Seven measures of four beats have passed. Without a tolerance the missing 1e-9 would read as
    // the very end of measure 7 instead of measure 8, beat 1.
    draft.cursor = 7 * 4 * (60.0 / 90) - 1e-9; // the bar line after a triplet, by sums of thirds
    EXPECT_EQ(draft.cursorPosition(), (std::pair<std::int64_t, double>{8, 1.0}));
    // Measures 1 and 2 have four beats, 3 and 4 have three, so 14 beats lead to measure 5.
    draft.score.signatureChanges = {{3, TimeSignature(3, RhythmicValue::quarter)}};
    draft.cursor = (2 * 4 + 2 * 3) * (60.0 / 90) - 1e-9;
    EXPECT_EQ(draft.cursorPosition(), (std::pair<std::int64_t, double>{5, 1.0}));
}

TEST(ScoreDraftTest, CursorCountsBeatsAndSignatureUnits)
{
    struct Case {
        double bpm;
        TimeSignature signature;
        double beats;
        double units;
    };
    // Beats are quarters whatever the signature says, while units follow its lower number. At 120
    // bpm, 3 s is 6 quarters, which makes 12 eighths in 6/8 and 3 halves in 2/2.
    const Case cases[] = {
        {120, TimeSignature(4, quarter), 6, 6},
        {120, TimeSignature(6, eighth), 6, 12},
        {120, TimeSignature(2, half), 6, 3},
        {90, TimeSignature(3, quarter), 4.5, 4.5},
    };
    for (const Case& c : cases) {
        auto draft = draftOf({});
        draft.score.tempo = Tempo(c.bpm, c.signature);
        draft.cursor = 3;
        EXPECT_DOUBLE_EQ(draft.cursorInBeats(), c.beats) << c.bpm << " " << c.signature.beats();
        EXPECT_DOUBLE_EQ(draft.cursorInUnits(), c.units) << c.bpm << " " << c.signature.beats();
    }
}

TEST(ScoreDraftTest, HistoryIsCappedAndRedoIsClearedByNewEdits)
{
    auto draft = draftOf({});
    // One entry more than the limit of 100 pushes out the oldest snapshot, the empty score. The
    // remainder keeps the fret between 0 and 11.
    for (int i = 0; i < 101; ++i) {
        draft.enterNote(0, i % 12, false);
    }
    EXPECT_EQ(draft.history.size(), ScoreDraft::historyLimit);
    int undone = 0;
    while (draft.canUndo()) {
        draft.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    // The first note can no longer be undone, since the state before it has left the history.
    EXPECT_EQ(draft.score.notes.size(), 1u);
    const std::int64_t revision = draft.revision;
    // With nothing left to undo, the call does not touch the revision.
    draft.undo();
    EXPECT_EQ(draft.revision, revision);

    draft.redo();
    draft.redo();
    draft.redo();
    draft.undo();
    // The undo just before leaves at least one step to redo, so this checks that a new edit throws
    // it away.
    draft.enterRest(false);
    EXPECT_FALSE(draft.canRedo());
}

TEST(ScoreDraftTest, ScriptedEditsUndoToTheStartAndRedoToTheEnd)
{
    auto draft = draftOf({noteAt(0, 0.5, 40), noteAt(0.5, 0.5, 43)});
    const Score start = draft.score;
    const double startCursor = draft.cursor;
    draft.enterNote(1, 2, false);
    draft.enterDeadNote(2, 0, true);
    // Changing the figure here and placing the cursor below are not recorded, so neither counts
    // among the eleven steps.
    draft.figure = NotatedDuration(eighth);
    draft.enterRest(false);
    draft.placeCursor(0.25);
    draft.enterNote(3, 5, true);
    draft.setTempo(90, draft.score.tempo.signature());
    draft.setKeySignature(KeySignature(-1));
    draft.setTimeSignature(TimeSignature(3, quarter));
    draft.setTuning(Tuning::dropD());
    draft.applyFigure(NotatedDuration(sixteenth), {draft.score.notes[1].id()});
    // The result is a refusal, if there is one, so false means the edit was accepted. It takes a
    // history step although neither note was in a tuplet.
    EXPECT_FALSE(draft.setTuplet(std::nullopt, {draft.score.notes[0].id(), draft.score.notes[1].id()}));
    draft.deleteBackward();
    const Score end = draft.score;
    const double endCursor = draft.cursor;
    const std::size_t steps = draft.history.size();
    EXPECT_EQ(steps, 11u);
    for (std::size_t i = 0; i < steps; ++i) {
        draft.undo();
    }
    EXPECT_EQ(draft.score.notes.size(), start.notes.size());
    EXPECT_EQ(toJson(draft.score.notes[1]), toJson(start.notes[1]));
    EXPECT_EQ(draft.score.tempo, start.tempo);
    EXPECT_EQ(draft.cursor, startCursor);
    for (std::size_t i = 0; i < steps; ++i) {
        draft.redo();
    }
    EXPECT_EQ(draft.score.notes.size(), end.notes.size());
    for (std::size_t i = 0; i < end.notes.size(); ++i) {
        EXPECT_EQ(toJson(draft.score.notes[i]), toJson(end.notes[i]));
    }
    EXPECT_EQ(draft.cursor, endCursor);
    // An edit, an undo and a redo each raise the revision by one, so it keeps growing and does not
    // return to an earlier value: 3 times 11 is 33.
    EXPECT_EQ(draft.revision, static_cast<std::int64_t>(3 * steps));
}

TEST(ScoreDraftTest, EnteringInsertsOrOverwrites)
{
    auto empty = draftOf({});
    // The open string 0 is 43, so fret 3 gives pitch 46. The cursor then moves on by the figure's
    // 0.5 s.
    const auto id = empty.enterNote(0, 3, false);
    ASSERT_TRUE(id);
    EXPECT_EQ(empty.score.notes[0].midiNote(), 46);
    EXPECT_EQ(empty.score.notes[0].position(), (TabPosition{0, 3}));
    EXPECT_EQ(spans(empty), (std::vector<std::pair<double, double>>{{0, 0.5}}));
    EXPECT_EQ(empty.cursor, 0.5);
    // String 4 does not exist and frets start at 0. Both calls return no id and leave the revision
    // at 1.
    EXPECT_FALSE(empty.enterNote(4, 0, false));
    EXPECT_FALSE(empty.enterNote(0, -1, false));
    EXPECT_EQ(empty.revision, 1);

    // Inserting from inside a note does not split it: the new note goes in at 1, and the entries
    // from there on move back by 0.5 s.
    auto insert = draftOf({noteAt(1, 1), noteAt(2, 1)});
    insert.cursor = 1.25;
    insert.enterNote(0, 0, true);
    EXPECT_EQ(spans(insert),
              (std::vector<std::pair<double, double>>{{0, 1}, {1, 1.5}, {1.5, 2.5}, {2.5, 3.5}}));

    // Overwriting does not move later entries. The note under the cursor is cut to end at 1.25,
    // the new one fills up to 1.75, and a rest takes the remainder up to 2.
    auto overwrite = draftOf({noteAt(1, 1), noteAt(2, 0.1), noteAt(2.1, 0.1), noteAt(2.2, 1)});
    overwrite.cursor = 1.25;
    overwrite.enterNote(0, 0, false);
    EXPECT_EQ(spans(overwrite)[1], (std::pair<double, double>{1, 1.25}));
    EXPECT_EQ(spans(overwrite)[2], (std::pair<double, double>{1.25, 1.75}));
    EXPECT_EQ(spans(overwrite)[3], (std::pair<double, double>{1.75, 2}));
    EXPECT_TRUE(overwrite.score.notes[3].isRest());
    overwrite.cursor = 2;
    overwrite.enterNote(0, 0, false); // over the two short notes and the head of the long one
    // The two short notes are gone. The long note lost its head, so what is left of it, from 2.5
    // to 3.2, stays as a rest and not as a shorter note.
    EXPECT_EQ(spans(overwrite).back(), (std::pair<double, double>{2.5, 3.2}));
    EXPECT_TRUE(overwrite.score.notes.back().isRest());
    EXPECT_EQ(overwrite.score.notes.size(), 6u);

    // An overlap of 5e-7 s is taken for rounding, so the earlier note is not trimmed.
    auto touching = draftOf({noteAt(0, 1 + 5e-7)});
    touching.cursor = 1;
    touching.enterNote(0, 0, false);
    EXPECT_EQ(spans(touching)[0].second, 1 + 5e-7);
}

TEST(ScoreDraftTest, EnteredNotesAndRestsKeepTheFiguresTuplet)
{
    auto draft = draftOf({}, NotatedDuration(eighth, 0, Tuplet(3, 2)));
    draft.enterRest(false);
    draft.enterNote(0, 0, false);
    for (const auto& entry : draft.score.notes) {
        EXPECT_EQ(entry.tuplet(), Tuplet(3, 2));
        EXPECT_NEAR(entry.duration(), 1.0 / 6, 1e-12);
    }
    EXPECT_EQ(draft.sharedTuplet({draft.score.notes[0].id(), draft.score.notes[1].id()}), Tuplet(3, 2));
}

TEST(ScoreDraftTest, DeadNotesDeletingAndPositions)
{
    auto draft = draftOf({});
    draft.enterDeadNote(3, 0, false);
    EXPECT_TRUE(draft.score.notes[0].isMuted());
    // Entering and muting form a single step, so one undo removes the dead note entirely.
    EXPECT_EQ(draft.history.size(), 1u);
    draft.undo();
    EXPECT_TRUE(draft.score.notes.empty());

    auto deleting = draftOf({noteAt(0, 1), noteAt(1, 0.5)});
    deleting.deleteBackward();
    EXPECT_EQ(deleting.score.notes.size(), 1u);
    EXPECT_EQ(deleting.cursor, 1);
    // No entry ends at 1.2, so the cursor only steps back by the figure's 0.5 s and the note
    // stays. The move is still recorded as an edit.
    deleting.cursor = 1.2;
    deleting.deleteBackward();
    EXPECT_NEAR(deleting.cursor, 0.7, 1e-12);
    EXPECT_EQ(deleting.score.notes.size(), 1u);
    EXPECT_EQ(deleting.revision, 2);
    auto empty = draftOf({});
    // At the start the cursor cannot go lower, yet the call still raises the revision.
    empty.deleteBackward();
    EXPECT_EQ(empty.cursor, 0);
    EXPECT_EQ(empty.revision, 1);

    auto positions = draftOf({TranscribedNote::rest(0, 0.5)});
    // An unknown id and a string that does not exist are both ignored. A valid position turns the
    // rest into a note: the open string 1 is 38, so fret 2 gives 40.
    positions.setNotePosition(1, 2, Uuid::random());
    positions.setNotePosition(9, 2, positions.score.notes[0].id());
    EXPECT_EQ(positions.revision, 0);
    positions.setNotePosition(1, 2, positions.score.notes[0].id());
    EXPECT_FALSE(positions.score.notes[0].isRest());
    EXPECT_EQ(positions.score.notes[0].midiNote(), 40);
}

TEST(ScoreDraftTest, TempoRescalesNotesDrumsAndCursor)
{
    // Going from 120 to 90 bpm stretches times by 4/3, so notes, drum hits and cursor stay on the
    // same beats.
    auto draft = draftOf({noteAt(1, 0.5)});
    draft.score.drums = {GrooveHit{1.0, GroovePiece::kick}};
    draft.cursor = 2;
    draft.setTempo(90, draft.score.tempo.signature());
    EXPECT_NEAR(draft.cursor, 2.0 * 4 / 3, 1e-12);
    EXPECT_NEAR(draft.score.notes.back().onset(), 4.0 / 3, 1e-12);
    EXPECT_NEAR(draft.score.notes.back().duration(), 2.0 / 3, 1e-12);
    EXPECT_NEAR(draft.score.drums[0].onset, 4.0 / 3, 1e-12);
    const auto before = spans(draft);
    // Setting the same tempo again leaves the times alone but still counts as a revision.
    draft.setTempo(90, draft.score.tempo.signature());
    EXPECT_EQ(spans(draft), before);
    EXPECT_EQ(draft.revision, 2);
}

TEST(ScoreDraftTest, TempoChangesBelowRoundingLeaveTimesAlone)
{
    auto draft = draftOf({noteAt(1, 0.5)});
    draft.setTempo(100, draft.score.tempo.signature());
    const auto before = spans(draft);
    draft.cursor = 1.25;
    // The ratio is so close to 1 that rescaling would only add rounding noise to the times. The
    // new bpm is stored exactly all the same.
    draft.setTempo(100.0000000001, draft.score.tempo.signature());
    EXPECT_EQ(spans(draft), before);
    EXPECT_EQ(draft.cursor, 1.25);
    EXPECT_EQ(draft.score.tempo.bpm(), 100.0000000001);
}

TEST(ScoreDraftTest, SignatureChangesAreKeptNormalised)
{
    using Changes = std::vector<SignatureChange>;
    const TimeSignature threeFour(3, quarter);
    const TimeSignature fiveFour(5, quarter);
    auto draft = draftOf({noteAt(0, 0.5)});
    draft.setSignatureChange(threeFour, 4);
    draft.setSignatureChange(fiveFour, 8);
    EXPECT_EQ(draft.score.signatureChanges, (Changes{{4, threeFour}, {8, fiveFour}}));
    const auto revision = draft.revision;
    // The 5/4 entry is replaced, then dropped as redundant, all in one revision.
    draft.setSignatureChange(threeFour, 8); // repeats the signature in force since measure 4
    EXPECT_EQ(draft.score.signatureChanges, (Changes{{4, threeFour}}));
    EXPECT_EQ(draft.revision, revision + 1);
    EXPECT_EQ(draft.score.notes[0].onset(), 0);

    // The two keys differ only in their second argument, which is enough to count as a change. The
    // third call repeats the key and is not recorded.
    draft.setKeySignature(KeySignature(2, false));
    draft.setKeySignature(KeySignature(2, true));
    draft.setKeySignature(KeySignature(2, true));
    EXPECT_EQ(draft.revision, revision + 3);
    EXPECT_EQ(draft.score.keySignature, KeySignature(2, true));
}

TEST(ScoreDraftTest, SignaturesKeysAndTunings)
{
    auto draft = draftOf({noteAt(0, 0.5, 28).withPosition(TabPosition{3, 0})});
    draft.setSignatureChange(TimeSignature(3, quarter), 5);
    EXPECT_EQ(draft.score.signatureChanges.size(), 1u);
    // Once the whole score is in 3/4, the change at measure 5 says nothing new and is removed.
    draft.setTimeSignature(TimeSignature(3, quarter));
    EXPECT_TRUE(draft.score.signatureChanges.empty());
    const auto revision = draft.revision;
    draft.setTimeSignature(TimeSignature(3, quarter));
    draft.setSignatureChange(TimeSignature(3, quarter), 4);
    draft.setKeySignature(draft.score.keySignature);
    EXPECT_EQ(draft.revision, revision);
    // A change at measure 1 goes to the score's own signature and not to the list of changes.
    draft.setSignatureChange(TimeSignature(4, quarter), 1);
    EXPECT_EQ(draft.score.tempo.signature(), TimeSignature(4, quarter));

    draft.setTuning(Tuning::dropD());
    EXPECT_EQ(draft.score.tuningID, "dropD");
    // Retuning keeps the pitch and moves the fret: the lowest string drops from 28 to 26, so 28 is
    // now played at fret 2.
    EXPECT_EQ(draft.score.notes[0].position(), (TabPosition{3, 2}));
    draft.setTuning(Tuning::dropD());
    // Four edits changed something. Setting the same tuning again is recorded too, which makes
    // five, unlike a repeated signature or key.
    EXPECT_EQ(draft.history.size(), 5u);
}

TEST(ScoreDraftTest, FiguresRippleByTheirWrittenLength)
{
    auto draft = draftOf({noteAt(0, 0.5), noteAt(0.5, 0.5), noteAt(1, 0.5)});
    const auto first = draft.score.notes[0].id();
    draft.applyFigure(NotatedDuration(quarter), {first});
    EXPECT_EQ(draft.revision, 0);
    draft.cursor = 0;
    // The middle note grows from 0.5 to 1 s, so the one after it starts 0.5 s later. The cursor
    // stands before the change and stays.
    draft.applyFigure(NotatedDuration(half), {draft.score.notes[1].id()});
    EXPECT_EQ(spans(draft), (std::vector<std::pair<double, double>>{{0, 0.5}, {0.5, 1.5}, {1.5, 2}}));
    EXPECT_EQ(draft.cursor, 0);

    // At 240 bpm a 128th lasts 0.0078125 s but is stored as 0.02 s; the next note and the
    // cursor move by the written change, so they stay on the beat grid.
    auto fast = ScoreDraft(scoreWithNotes({noteAt(0, 0.25), noteAt(0.25, 0.25)}, Tempo(240)),
                           NotatedDuration(quarter));
    // The written length falls from 0.25 to 0.0078125 s, so the cursor goes from 0.5 to 0.2578125.
    // The stored 0.02 s runs past the next onset.
    fast.applyFigure(NotatedDuration(oneHundredTwentyEighth), {fast.score.notes[0].id()});
    EXPECT_EQ(fast.score.notes[0].duration(), 0.02);
    EXPECT_NEAR(fast.score.notes[1].onset(), 0.0078125, 1e-12);
    EXPECT_NEAR(fast.cursor, 0.2578125, 1e-12);

    auto triplet = draftOf({noteAt(0, 1.0 / 3).withTuplet(Tuplet(3, 2))});
    // A plain figure does not take a note out of its tuplet: a quarter in a triplet lasts 0.5
    // times 2/3, or 1/3 s.
    triplet.applyFigure(NotatedDuration(quarter), {triplet.score.notes[0].id()});
    EXPECT_NEAR(triplet.score.notes[0].duration(), 1.0 / 3, 1e-12);
    EXPECT_EQ(triplet.score.notes[0].tuplet(), Tuplet(3, 2));
}

TEST(ScoreDraftTest, TupletsGroupAndUngroup)
{
    using Refusal = ScoreDraft::TupletRefusal;
    auto draft = draftOf({noteAt(0, 0.25), noteAt(0.25, 0.25), noteAt(0.5, 0.25), noteAt(0.75, 0.5)});
    const std::set<Uuid> three{draft.score.notes[0].id(), draft.score.notes[1].id(),
                               draft.score.notes[2].id()};
    draft.cursor = 0;
    // Three eighths of 0.25 s shrink to 1/6 s each, so the group ends at 0.5 and the fourth note
    // moves there from 0.75.
    EXPECT_FALSE(draft.setTuplet(Tuplet(3, 2), three));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(draft.score.notes[i].onset(), i / 6.0, 1e-12);
        EXPECT_NEAR(draft.score.notes[i].duration(), 1 / 6.0, 1e-12);
    }
    EXPECT_NEAR(draft.score.notes[3].onset(), 0.5, 1e-12);
    EXPECT_EQ(draft.cursor, 0);
    EXPECT_EQ(draft.sharedTuplet(three), Tuplet(3, 2));
    EXPECT_EQ(draft.figureOfNote(draft.score.notes[0].id()), NotatedDuration(eighth, 0, Tuplet(3, 2)));
    // The group is measured by written length: it holds three eighths where a quintuplet needs
    // five. The refusal carries the number needed, the unit and the number found.
    EXPECT_EQ(draft.setTuplet(Tuplet(5, 4), three), (Refusal{Refusal::Kind::wrongDuration, 5, eighth, 3.0}));
    // Ungrouping gives back the plain 0.25 s lengths and sends the fourth note back to 0.75.
    EXPECT_FALSE(draft.setTuplet(std::nullopt, three));
    EXPECT_NEAR(draft.score.notes[3].onset(), 0.75, 1e-12);
    EXPECT_FALSE(draft.sharedTuplet(three));

    EXPECT_EQ(draft.setTuplet(Tuplet(3, 2), {}), Refusal{Refusal::Kind::empty});
    // Ids that are not in the score are dropped first, so a selection made of them alone counts as
    // empty.
    EXPECT_EQ(draft.setTuplet(Tuplet(3, 2), {Uuid::random()}), Refusal{Refusal::Kind::empty});
    EXPECT_EQ(draft.setTuplet(Tuplet(3, 2), {draft.score.notes[0].id(), draft.score.notes[2].id()}),
              Refusal{Refusal::Kind::notConsecutive});
    // Lengths are in beats: 0.25 is a sixteenth, and the total of 1 makes four of them where three
    // are needed.
    EXPECT_EQ(ScoreDraft::tupletLengthRefusal({0.75, 0.25}, 3),
              (Refusal{Refusal::Kind::wrongDuration, 3, sixteenth, 4.0}));
    EXPECT_FALSE(draft.figureOfNote(Uuid::random()));
}

} // namespace
} // namespace qv
