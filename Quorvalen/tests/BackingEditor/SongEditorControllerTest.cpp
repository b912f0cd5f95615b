/*
 * Drives a SongEditorController without a window, against a real session and a real library in a
 * temporary folder, with the one question answered by a fake. A test opens the editor on the
 * session's song, on a library song or on a new one, edits through the controller, and compares
 * the draft, the shown chart and the session. The draft keeps the chart as written, while chart()
 * gives it at the draft's transposition. Nothing here forwards the session's changes, so a test
 * that changes the session calls sessionChartChanged or sessionTranspositionChanged itself. Edits
 * then reach the session through applyToSession or save.
 */
#include "BackingEditor/SongEditorController.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"
#include "QuorvalenBacking/Library/BackingPassage.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "SongEditorFakes.h"
#include "TestSupport/TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;
using Move = SongEditorController::Move;
using Outcome = SongEditorController::ApplyOutcome;

// The ports given to a controller point at members of the fixture. A controller is held in a local
// of its test, so it is gone before the session, library and clipboard it uses.
class SongEditorControllerTest : public ::testing::Test {
protected:
    // The constructor's body runs after the members are built, so the song declared last in the
    // class can already be loaded here.
    SongEditorControllerTest() { session.loadSong(playing); }

    // The last port is the title a song gets when it is saved with a blank one.
    SongEditorController::Ports ports() { return {&editing, &library, &questions, &clipboard, "Untitled"}; }
    std::unique_ptr<SongEditorController> current() { return SongEditorController::forCurrentSong(ports()); }
    std::unique_ptr<SongEditorController> stored(const BackingSong& song)
    {
        return SongEditorController::forLibrarySong(ports(), song, {});
    }
    // Starts the session and waits until it plays.
    void play()
    {
        session.play();
        // At most 2000 turns of 5 ms, about ten seconds. qWait runs the event loop, which lets the
        // session's queued work arrive; a plain sleep would hold it back.
        for (int turn = 0; turn < 2000 && session.status() != BackingSession::Status::playing; ++turn)
            QTest::qWait(5);
        // A failed ASSERT leaves play() and not the test that called it, whose later checks still
        // run.
        ASSERT_EQ(session.status(), BackingSession::Status::playing);
    }
    // The session holds an edit of its own that a load would drop.
    void editSession() { session.setTempo(session.tempo() + 1); }

    // The order of these members matters: the defaults and the library take paths inside the
    // folder, and the editing takes the session. Destruction runs the other way round, so the
    // folder goes last.
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, std::make_unique<test::QuickRenderWork>(), nullptr,
                           BackingSession::Role::player};
    BackingSongEditing editing{session};
    BackingSongLibrary library{folder / "songs"};
    test::FakeQuestions questions;
    BarClipboard clipboard;
    const BackingSong playing = test::songWithChart("Playing", "| C | F | G | C |");
};

// Follows the copied names through a transposition and counts what lands in the history.
TEST_F(SongEditorControllerTest, ChartCommandsAreUndoableEditsOfTheShownChart)
{
    BackingSong song = test::songWithChart("Song", "| C . . G | F | % | A |");
    // Two semitones up, the written C, G, F and A are shown as D, A, G and B.
    song.transposition = 2;
    auto editor = stored(song);
    editor->select(0, 3);
    editor->copy();
    EXPECT_EQ(clipboard.bars(), (BarClipboard::Bars{{{0, "D"}, {3, "A"}}})) << "copied as shown";
    editor->select(2, 0);
    // The clipboard holds the shown D and A. Pasted into bar 2 they are shown unchanged and stored
    // two semitones lower, as C and G.
    editor->paste();
    EXPECT_EQ(barsText(editor->chart()), barsText("| D . . A | G | D . . A | B |"));
    EXPECT_EQ(barsText(editor->draft().song().chart), barsText("| C . . G | F | C . . G | A |"))
        << "written back";
    editor->select(0, 3);
    // Beat 3 is the last of bar 0, so one step on is beat 0 of bar 1. The A takes the place of the
    // G there, which is why the delete that follows leaves the bar empty.
    editor->nudge(1);
    EXPECT_EQ(editor->selectedBar(), 1);
    EXPECT_EQ(editor->selectedBeat(), 0);
    editor->deleteChord();
    editor->select(3, 0);
    editor->cut();
    EXPECT_EQ(barsText(editor->chart()), barsText("| D | % | D . . A | % |"));
    // The four steps are the paste, the nudge, the delete and the cut. Selecting and copying
    // record nothing, so the history is empty afterwards.
    for (int step = 0; step < 4; ++step)
        editor->undo();
    EXPECT_EQ(editor->draft().song().chart, song.chart);
    EXPECT_FALSE(editor->draft().canUndo());
}

TEST_F(SongEditorControllerTest, TheSelectionStaysInTheChartAndInvalidEditsAreDropped)
{
    auto editor = stored(test::songWithChart("Song", "| C | D |"));
    // Bar 5 of a chart with two bars becomes bar 1, the last one, and the delete then takes the D.
    editor->select(5, 0);
    EXPECT_EQ(editor->selectedBar(), 1) << "the selection is kept in the chart";
    editor->deleteChord();
    EXPECT_EQ(barsText(editor->chart()), barsText("| C | % |"));
    // Beat 9 lies outside a bar of four beats. editChart answers false when the edited chart is
    // not accepted.
    EXPECT_FALSE(editor->editChart([](ChordChart& chart) {
        chart.bars[0].chords.push_back({9, "X"});
    })) << "an invalid result is dropped";
}

// Three-four has beats 0 to 2, so the G on beat 3 has no place and the selection falls back from
// beat 3 to beat 2.
TEST_F(SongEditorControllerTest, AMeterChangeDropsChordsAndKeepsTheSelectionInTheBar)
{
    auto editor = stored(test::songWithChart("Song", "| C . . G |"));
    editor->select(0, 3);
    ASSERT_TRUE(editor->setMeter(Meter::threeFour));
    EXPECT_EQ(barsText(editor->chart()), barsText("| C . . |", Meter::threeFour));
    EXPECT_EQ(editor->selectedBeat(), 2);
    ASSERT_TRUE(editor->setMeter(Meter::fourFour));
    EXPECT_EQ(editor->chart().bars[0].chords.size(), 1u) << "the dropped chord does not come back";
    // Each meter change is one step. The G returns from the history with the second undo, not from
    // the wider meter.
    editor->undo();
    editor->undo();
    EXPECT_EQ(editor->chart().bars[0].chords.size(), 2u);
}

// The sections cover bars 0 and 1 (A), 2 and 3 (B), 4 and 5 (C). A section chosen with selectBlock
// is kept apart from the cursor, and selectedBlock answers it for as long as its label exists.
TEST_F(SongEditorControllerTest, TheSectionChosenInTheSidebarStaysWhereverTheCursorGoes)
{
    auto editor = stored(test::songWithChart("Song", "[A] C | D | [B] E | F | [C] G | A |"));
    const auto shown = [&] { return editor->selectedBlock()->label.value_or("-"); };
    editor->selectBlock(sectionBlocks(editor->chart())[1]);
    editor->select(4, 0);
    EXPECT_EQ(shown(), "B") << "a bar chosen in another section, as the chord chooser does";
    editor->moveSelection(Move::left);
    EXPECT_EQ(shown(), "B") << "an arrow key";
    editor->selectBlock(sectionBlocks(editor->chart())[0]);
    EXPECT_EQ(shown(), "A");
    editor->select(4, 0);
    // Section A, the chosen one, is renamed to D. No block is called A any more, so the cursor on
    // bar 4 decides and the answer is C.
    editor->editChart([](ChordChart& chart) { chartedit::renameSection(chart, "D", 0); });
    EXPECT_EQ(shown(), "C") << "once its label is gone the cursor decides again";
}

TEST_F(SongEditorControllerTest, ArrowsMoveThroughBeatsAndRows)
{
    auto editor = stored(test::songWithChart("Song", "| C | D | E | F | G | A |"));
    struct Step {
        Move move;
        std::int64_t bar, beat;
    };
    // Each step starts where the one before ended, so their order counts. Rows hold four bars: 0
    // to 3, then 4 and 5. Left at the very start stays put, down from bar 4 has no row below and
    // goes to the last bar, left from beat 0 of bar 5 reaches beat 3 of bar 4, and up from bar 5
    // reaches bar 1 on the same beat.
    const Step steps[] = {
        {Move::left, 0, 0},  {Move::down, 4, 0},  {Move::down, 5, 0}, {Move::left, 4, 3},
        {Move::right, 5, 0}, {Move::right, 5, 1}, {Move::up, 1, 1},
    };
    for (const auto& step : steps) {
        editor->moveSelection(step.move);
        EXPECT_EQ(std::pair(editor->selectedBar(), editor->selectedBeat()), std::pair(step.bar, step.beat));
    }
}

// The pending message has four states: none, pending, pending while the song plays, and pending
// after a change from outside.
TEST_F(SongEditorControllerTest, ApplyHandsChartAndKeyToThePlayingSong)
{
    auto editor = current();
    EXPECT_FALSE(editor->hasPendingChanges());
    EXPECT_EQ(editor->pendingMessageKey(), "");
    editor->editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "Am"}}; });
    EXPECT_TRUE(editor->hasPendingChanges());
    EXPECT_EQ(editor->pendingMessageKey(), "backing.editor.pending");
    play();
    EXPECT_EQ(editor->pendingMessageKey(), "backing.editor.pending.playing");

    EXPECT_EQ(editor->applyToSession(), Outcome::applied);
    EXPECT_EQ(session.writtenChart().bars[0].chords, (std::vector<ChartChord>{{0, "Am"}}));
    EXPECT_EQ(session.status(), BackingSession::Status::playing) << "applying does not stop the song";
    EXPECT_FALSE(editor->hasPendingChanges());
    EXPECT_FALSE(editor->draft().canUndo()) << "applying empties the history";
    EXPECT_EQ(editor->applyToSession(), Outcome::unchanged);

    // Another song loaded meanwhile: the message says so, and Apply puts the edited chart
    // and key on whatever plays, at its own transposition.
    editor->editChart([](ChordChart& chart) { chart.bars[1].chords = {{0, "Dm"}}; });
    const ChordChart edited = editor->draft().song().chart;
    const BackingSong other = test::songWithChart("Other", "| E | E |");
    // The other song comes in while the Dm is still pending, and the session is then transposed by
    // 2. The save below must replace the chart and leave both the song's id and that
    // transposition.
    session.loadSong(other);
    session.setTransposition(2);
    editor->sessionChartChanged();
    EXPECT_TRUE(editor->changedOutside());
    EXPECT_EQ(editor->pendingMessageKey(), "backing.editor.pending.outside");
    EXPECT_TRUE(editor->save()) << "saving the playing song applies";
    EXPECT_EQ(session.writtenChart(), edited);
    EXPECT_EQ(session.transposition(), 2);
    EXPECT_EQ(session.songID(), other.id) << "the playing song keeps its own identity";
    EXPECT_FALSE(editor->hasPendingChanges());
    EXPECT_FALSE(editor->changedOutside());
}

TEST_F(SongEditorControllerTest, TheEditorFollowsTheSessionWhileNothingIsPending)
{
    auto editor = current();
    const BackingSong other = test::songWithChart("Other", "| E | E |");
    // With nothing pending, the draft takes over both the chart and the id of the song that came
    // in.
    session.loadSong(other);
    editor->sessionChartChanged();
    EXPECT_EQ(editor->draft().song().chart, other.chart);
    EXPECT_EQ(editor->draft().song().id, other.id);
    EXPECT_FALSE(editor->changedOutside());

    session.setTransposition(3);
    editor->sessionTranspositionChanged(3);
    // The written E is shown three semitones higher, as G. Following the session counts as no
    // edit.
    EXPECT_EQ(editor->chart().bars[0].chords[0].symbol, "G");
    EXPECT_FALSE(editor->hasPendingChanges());

    editor->editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "C"}}; });
    session.setWritten(chartOf("| B | B |"), session.writtenKey(), session.transposition());
    editor->sessionChartChanged();
    EXPECT_TRUE(editor->changedOutside()) << "the same song changed elsewhere while edits were pending";
    EXPECT_EQ(editor->pendingMessageKey(), "backing.editor.pending.outside");
    EXPECT_EQ(editor->applyToSession(), Outcome::applied);
    EXPECT_FALSE(editor->changedOutside());
}

TEST_F(SongEditorControllerTest, LibraryModeIgnoresTheSession)
{
    auto editor = stored(test::songWithChart("Song", "| C |"));
    // The session changes its chart and both notices are sent, yet the draft keeps its C and its
    // transposition of 0.
    session.setWritten(chartOf("| D |"), session.writtenKey(), 0);
    editor->sessionChartChanged();
    editor->sessionTranspositionChanged(4);
    EXPECT_EQ(editor->draft().song().chart, chartOf("| C |"));
    EXPECT_EQ(editor->draft().transposition(), 0);
}

TEST_F(SongEditorControllerTest, SavingANewSongAsksBeforeDroppingTheSessionsEdits)
{
    struct Case {
        bool modified;
        bool answer;
        int asked;
        bool loaded;
    };
    // An unmodified session takes the new song without a question. A modified one asks once, and
    // the answer decides whether the song is loaded. The song is stored in the library in all
    // three cases.
    const Case cases[] = {{false, false, 0, true}, {true, false, 1, false}, {true, true, 1, true}};
    for (const auto& c : cases) {
        session.loadSong(playing);
        // Switched on first, so that finding it off afterwards shows that the new song was loaded.
        session.setShowsCarnet(true);
        if (c.modified)
            editSession();
        // Assigned in place: the ports keep their pointer to this object, and the count starts
        // again at 0.
        questions = {};
        questions.answer = c.answer;
        auto editor = SongEditorController::forLibrarySong(ports(), std::nullopt, {});
        // A title of blanks counts as none, so the saved song takes the title from the ports.
        editor->setTitle("  ");
        editor->editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "C"}}; });
        ASSERT_TRUE(editor->save());
        const auto saved = editor->draft().saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->title, "Untitled");
        EXPECT_TRUE(std::ranges::any_of(library.songs(),
                                        [&](const BackingSong& song) { return song.id == saved->id; }));
        EXPECT_EQ(questions.asked, c.asked);
        EXPECT_EQ(session.songID() == saved->id, c.loaded);
        EXPECT_EQ(!session.showsCarnet(), c.loaded) << "a new song goes to the player";
        EXPECT_FALSE(editor->hasPendingChanges());
    }
}

TEST_F(SongEditorControllerTest, SavingAStoredSongReloadsAnIdleSessionOnIt)
{
    const BackingSong song = test::songWithChart("Song", "| C |");
    struct Case {
        bool sameSong, playing, modified, reloads;
    };
    // The session reloads when it holds the saved song, does not play and has no edit of its own.
    // Each later case breaks one of these three conditions.
    const Case cases[] = {{true, false, false, true},
                          {true, true, false, false},
                          {true, false, true, false},
                          {false, false, false, false}};
    for (const auto& c : cases) {
        // The case before may have left the session playing. Loading the unedited copy also puts
        // its first tempo back, so a tempo of 90 can come from this case's save alone.
        session.stop();
        session.loadSong(c.sameSong ? song : playing);
        if (c.playing)
            play();
        if (c.modified)
            editSession();
        auto editor = stored(song);
        editor->editSong([](SongDraft& draft) { draft.edit([](BackingSong& s) { s.tempo = 90; }); });
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(session.tempo() == 90, c.reloads) << c.sameSong << c.playing << c.modified;
    }
    // A plain file stands where this library expects its folder, so storing the song fails.
    std::ofstream(folder / "notAFolder") << "x";
    BackingSongLibrary broken{folder / "notAFolder"};
    auto editor = SongEditorController::forLibrarySong(
        {&editing, &broken, &questions, &clipboard, "Untitled"}, song, {});
    editor->editSong([](SongDraft& draft) { draft.edit([](BackingSong& s) { s.tempo = 91; }); });
    EXPECT_FALSE(editor->save());
    EXPECT_FALSE(broken.errorText().isEmpty()) << "the library tells why";
    EXPECT_TRUE(editor->hasPendingChanges());
}

} // namespace
} // namespace qv
