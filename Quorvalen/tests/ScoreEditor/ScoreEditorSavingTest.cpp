/*
 * Checks when a score editor counts its changes as unsaved, and what saving, renaming, deleting
 * and quitting do to the library's copy. A test opens an editor through the fixture, on a score
 * stored first or on a new one the library does not know, edits it, and compares the editor with
 * what library() lists. Editors of one test share the fixture's library, clipboard and player.
 * Spies and step counts are taken after opening, so that opening itself is not counted. No event
 * loop runs here, so signals and saves must take effect within the call.
 */
#include "ScoreEditorFixtures.h"

#include "Shell/Localization/Localizer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

class ScoreEditorSavingTest : public test::ScoreEditorTest {};

// The draft's revision decides, not its content: delete and undo bring the three notes back, yet
// the editor stays unsaved until save() succeeds.
TEST_F(ScoreEditorSavingTest, OpenEditUndoSaveAndReopen)
{
    const Score stored = makeScore("Groove", 3);
    auto editor = openStored(stored);
    EXPECT_EQ(editor->savedRevision(), 0);
    EXPECT_FALSE(editor->hasUnsavedChanges());

    editor->setSelection({editor->score().notes.front().id()});
    editor->deleteSelection();
    EXPECT_TRUE(editor->hasUnsavedChanges());
    editor->undo();
    EXPECT_TRUE(editor->hasUnsavedChanges()) << "undo grows the revision: still unsaved";
    EXPECT_TRUE(editor->editingActions().hasUnsavedChanges);

    // A tempo of 100 marks the saved copy, so it can be told from the score stored at the start.
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.setTempo(100, TimeSignature()); });
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->hasUnsavedChanges());
    EXPECT_TRUE(editor->draft().canUndo()) << "saving keeps the history";

    const Score* listed = library().score(stored.id());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->notes.size(), 3u);
    EXPECT_DOUBLE_EQ(listed->tempo.bpm(), 100);
    auto reopened = open(*listed);
    EXPECT_FALSE(reopened->hasUnsavedChanges());
    EXPECT_DOUBLE_EQ(reopened->score().tempo.bpm(), 100);
}

TEST_F(ScoreEditorSavingTest, ANewScoreAsksForStringsAndReachesTheLibraryOnlyBySaving)
{
    // The id handed in is the one the score is later saved under, so a caller can name the score
    // before the library holds it.
    const Uuid id = Uuid::random();
    auto editor = openNew(id);
    EXPECT_TRUE(editor->choosingStrings());
    EXPECT_EQ(editor->score().id(), id);
    EXPECT_EQ(editor->score().title, localized("scores.default.written").toStdString());
    EXPECT_DOUBLE_EQ(editor->score().tempo.bpm(), 90);
    EXPECT_EQ(editor->score().tuningID, "standard");
    EXPECT_FALSE(editor->savedRevision().has_value());
    EXPECT_NE(openNew()->score().id(), openNew()->score().id());

    editor->chooseStrings(Tuning::fiveString());
    EXPECT_FALSE(editor->choosingStrings());
    // Strings count from 0, so entry starts on index 4, the last of five.
    EXPECT_EQ(editor->entryString(), 4);
    EXPECT_FALSE(editor->hasUnsavedChanges());

    editor->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(4, 3, true); });
    EXPECT_TRUE(editor->hasUnsavedChanges());
    EXPECT_TRUE(library().scores().empty());
    ASSERT_TRUE(editor->save());
    ASSERT_NE(library().score(id), nullptr);
    EXPECT_EQ(library().score(id)->notes.size(), editor->score().notes.size());
    EXPECT_FALSE(editor->hasUnsavedChanges());
}

TEST_F(ScoreEditorSavingTest, ANewScoreWithoutNotesIsNeverUnsavedNorSaved)
{
    // A new score needs a note before it can count as unsaved: a title and a tempo of 140 leave it
    // clean, and save() returns false without adding it to the library.
    auto editor = openNew();
    editor->rename(QStringLiteral("Sketch"));
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.setTempo(140, TimeSignature()); });
    EXPECT_FALSE(editor->hasUnsavedChanges());
    EXPECT_FALSE(editor->save());
    EXPECT_TRUE(library().scores().empty());
}

// A score of the library counts any change, also once it has no notes left: closing
// would otherwise lose it without asking.
TEST_F(ScoreEditorSavingTest, ALibraryScoreWithoutNotesStillCountsItsChanges)
{
    auto emptied = openStored(makeScore("Emptied", 2));
    emptied->selectAll();
    emptied->deleteSelection();
    ASSERT_TRUE(emptied->score().isEmpty());
    EXPECT_TRUE(emptied->hasUnsavedChanges());
    ASSERT_TRUE(emptied->save());
    EXPECT_FALSE(emptied->hasUnsavedChanges());

    // This one has no notes from the start, so the rule rests on the library holding the score,
    // not on notes having been deleted.
    auto retitled = openStored(makeScore("Silent", 0));
    retitled->applyDraftEdit([](ScoreDraft& draft) { draft.setTempo(75, TimeSignature()); });
    EXPECT_TRUE(retitled->hasUnsavedChanges());
    ASSERT_TRUE(retitled->save());
    EXPECT_DOUBLE_EQ(library().score(retitled->score().id())->tempo.bpm(), 75);
}

TEST_F(ScoreEditorSavingTest, RenamingACleanEditorKeepsItClean)
{
    auto editor = openStored(makeScore("Before"));
    // The title is trimmed and goes straight to the library's copy. A clean editor has to count
    // that as saved, or closing would ask about a change that is already stored.
    editor->rename(QStringLiteral("  After \n"));
    EXPECT_EQ(editor->score().title, "After");
    EXPECT_EQ(library().score(editor->score().id())->title, "After");
    EXPECT_FALSE(editor->hasUnsavedChanges());

    // The tempo stays in the draft while the title is stored, so a rename must not pass for a save
    // of the rest.
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.setTempo(99, TimeSignature()); });
    editor->rename(QStringLiteral("Later"));
    EXPECT_TRUE(editor->hasUnsavedChanges()) << "a dirty editor stays dirty";
    EXPECT_EQ(library().score(editor->score().id())->title, "Later") << "the stored copy is renamed at once";
}

TEST_F(ScoreEditorSavingTest, AScoreDeletedUnderItsEditorStaysAndIsSavedBack)
{
    auto editor = openStored(makeScore("Doomed", 2));
    QSignalSpy lost(editor.get(), &ScoreEditorController::libraryLost);
    // The editor learns of the removal within this call, so the signal is counted at once. Nothing
    // was edited, yet the draft turns unsaved and keeps its two notes.
    ASSERT_TRUE(library().remove(*library().score(editor->score().id())));

    EXPECT_EQ(lost.size(), 1);
    EXPECT_TRUE(editor->hasLeftLibrary());
    EXPECT_TRUE(editor->hasUnsavedChanges()) << "the edits are no longer anywhere else";
    EXPECT_EQ(editor->score().notes.size(), 2u);

    // Nothing else has taken the id meanwhile, so the score returns under the same one.
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->hasLeftLibrary());
    EXPECT_FALSE(editor->hasUnsavedChanges());
    ASSERT_NE(library().score(editor->score().id()), nullptr);
    EXPECT_EQ(library().score(editor->score().id())->title, "Doomed");
}

TEST_F(ScoreEditorSavingTest, AFailedSaveKeepsItsTextUntilTheNextSuccess)
{
    auto editor = openNew();
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 0, true); });
    // A file where the document must go cannot be replaced.
    const auto blocker = folder.write("Partitions/" + editor->score().id().toString() + ".quorvalen", "x");
    // The blocker has the name the save will use, the score's id in the library's folder, and the
    // library is reloaded with it in place.
    library().reload();

    EXPECT_FALSE(editor->save());
    EXPECT_TRUE(editor->hasUnsavedChanges());
    ASSERT_TRUE(editor->errorText().has_value());

    // No save() is called after this: once the blocker is gone and an edit is made, neither the
    // editor nor the library may still hold an error text.
    std::filesystem::remove(blocker);
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 2, true); });
    EXPECT_FALSE(editor->errorText().has_value());
    EXPECT_FALSE(library().errorText().has_value());
}

// Two editors with changes; the save of one fails: the quit is cancelled and that
// editor keeps its changes, the other one is saved.
TEST_F(ScoreEditorSavingTest, TheQuitGuardCancelsOverAFailedSave)
{
    auto failing = openNew();
    failing->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 0, true); });
    folder.write("Partitions/" + failing->score().id().toString() + ".quorvalen", "x");
    auto saving = openStored(makeScore("Fine"));
    saving->selectAll();
    saving->deleteSelection();

    ScoreQuitGuard guard;
    guard.registerEditor(QUuid::createUuid(), failing->quitEntry());
    guard.registerEditor(QUuid::createUuid(), saving->quitEntry());
    // One question covers both editors, so its answer applies to each. The failing editor is
    // registered first, and its failure must not keep the second from being saved.
    int questions = 0;
    const auto reply = guard.reply([&](const QuitAlert&) {
        ++questions;
        return QuitAlertAnswer::save;
    });

    EXPECT_EQ(reply, ScoreQuitGuard::Reply::cancel);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(failing->hasUnsavedChanges());
    EXPECT_FALSE(saving->hasUnsavedChanges());
}

TEST_F(ScoreEditorSavingTest, ClosingStopsOnlyThisScoresPlayback)
{
    // Both editors use the fixture's one player, so closing has to look at which score is playing
    // before it stops anything.
    auto first = openStored(makeScore("First"));
    auto second = openStored(makeScore("Second"));
    second->togglePlayback();
    ASSERT_TRUE(player.playing);

    first->windowWillClose();
    EXPECT_TRUE(player.playing) << "another window's playback goes on";
    second->windowWillClose();
    EXPECT_FALSE(player.playing);
}

TEST_F(ScoreEditorSavingTest, EveryEditIsOneStateChangeAndOneUndoStep)
{
    auto editor = openStored(makeScore("Steps", 4));
    QSignalSpy changed(editor.get(), &ScoreEditorController::changed);
    const auto steps = editor->draft().history.size();

    editor->setSelection({editor->score().notes[1].id()});
    editor->nudgeSelection(1);
    editor->shiftSelectionPitch(+1);
    editor->deleteSelection();
    editor->undo();

    // The five calls give five signals, selection and undo included. The history gains a step each
    // for the nudge, the pitch shift and the deletion, loses one to the undo and gets none for the
    // selection: 3 - 1 = 2.
    EXPECT_EQ(changed.size(), 5);
    EXPECT_EQ(editor->draft().history.size(), steps + 2);
}

TEST_F(ScoreEditorSavingTest, OneNoteDragIsOneUndoStep)
{
    auto editor = openStored(makeScore("Drag", 2));
    // A copy, because the drag changes the note in the score and its first pitch is needed for the
    // comparisons below.
    const TranscribedNote note = editor->score().notes.front();
    const auto steps = editor->draft().history.size();
    // The updates between begin and end form one gesture, so three moves leave one step and a
    // single undo returns to the pitch before the drag.
    editor->beginNoteDrag({note.id(), 0, std::nullopt, QPointF(10, 10)});
    for (int move = 0; move < 3; ++move)
        editor->updateNoteDrag([&](ScoreDraft& draft) { draft.shiftSteps({note.id()}, 1); });
    editor->endDrag();

    EXPECT_EQ(editor->draft().history.size(), steps + 1);
    EXPECT_GT(editor->score().notes.front().midiNote(), note.midiNote());
    EXPECT_TRUE(editor->hasUnsavedChanges());
    editor->undo();
    EXPECT_EQ(editor->score().notes.front().midiNote(), note.midiNote());
    EXPECT_FALSE(editor->dragging().has_value());
}

TEST_F(ScoreEditorSavingTest, EditingActionsFollowTheState)
{
    auto editor = openStored(makeScore("Menus", 2));
    // This is a snapshot: its flags stay as they were when it was taken, while its calls act on
    // the editor. It must be fetched again after each action.
    ScoreEditingActions actions = editor->editingActions();
    EXPECT_FALSE(actions.canUndo);
    EXPECT_FALSE(actions.hasSelection);
    EXPECT_FALSE(actions.canPaste);
    EXPECT_EQ(actions.origin, "partition « Menus »");

    actions.selectAll();
    actions = editor->editingActions();
    EXPECT_TRUE(actions.hasSelection);
    actions.cutSelection();
    actions = editor->editingActions();
    EXPECT_TRUE(actions.canUndo);
    EXPECT_TRUE(actions.canPaste);
    EXPECT_TRUE(actions.hasUnsavedChanges);
    actions.save();
    EXPECT_FALSE(editor->editingActions().hasUnsavedChanges);
}

// The sheets hand back whole values; only what differs becomes an undo step, so a sheet
// saved unchanged leaves a clean editor clean.
TEST_F(ScoreEditorSavingTest, SheetsSavedUnchangedChangeNothing)
{
    auto editor = openStored(makeScore("Named", 2));
    const std::int64_t revision = editor->draft().revision;
    // A title of white space counts as empty after trimming and is ignored. The revision is
    // compared as well as canUndo(), since an undo also makes it grow.
    editor->commitHeader(QStringLiteral("  \n "), editor->score().credits);
    editor->commitGrid(editor->score().grid);
    editor->commitLyrics(editor->score().lyrics);
    EXPECT_EQ(editor->score().title, "Named") << "a title of spaces is no title";
    EXPECT_EQ(editor->draft().revision, revision);
    EXPECT_FALSE(editor->draft().canUndo());
    EXPECT_FALSE(editor->hasUnsavedChanges());

    const ScoreCredits credits("Artist", "Album", "Words", "Music");
    editor->commitHeader(QStringLiteral("Named"), credits);
    EXPECT_EQ(editor->score().credits, credits);
    EXPECT_TRUE(editor->draft().canUndo());
    EXPECT_TRUE(editor->hasUnsavedChanges());
}

} // namespace
} // namespace qv
