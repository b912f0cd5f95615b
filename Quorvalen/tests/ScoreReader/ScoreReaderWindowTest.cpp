/*
 * Drives the score reader's window as a user does, with clicks, keys, menu actions and
 * accessibility actions, and checks that its page, control row, timeline, player and stored
 * choices agree. A window test saves a score in the fixture's library, opens a reader on it and
 * often saves the score again to see the open window follow. Readers opened through the fixture
 * share one player, one clock and one defaults store, so what one of them does can show in
 * another. Playing time moves through advance(), while background layout, exposure and deferred
 * closing need the event loop, hence the waits.
 */
#include "../Help/HoveredTopic.h"
#include "../Notation/RecordingPaintDevice.h"
#include "../ScorePlayer/OfflinePlayerFixture.h"
#include "../Scores/ScoreFixtures.h"

#include "Notation/DrumVisibilitySetting.h"
#include "Notation/LinePlanner.h"
#include "Notation/ScoreFacts.h"
#include "Notation/ScoreView.h"
#include "Notation/SectionChip.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreEditor/ToolsHeader.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePickers/DrumToggle.h"
#include "ScorePlayer/ScorePlaybackBar.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "ScoreReader/ReaderControlRow.h"
#include "ScoreReader/ReaderPageAccessible.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "ScoreSections/SongStrip.h"
#include "Scores/PartitionsFacts.h"
#include "Scores/ScoreGridBadge.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Views/ColumnScroll.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Look/EditorBackdropCheck.h"
#include "TestSupport/AllocationCounter.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Windows get the player, the clock and the defaults by address. A window held in a test's local
// variable is destroyed before these members, so those addresses stay valid for as long as it
// lives.
class ScoreReaderWindowTest : public test::OfflinePlayerFixture {
protected:
    // `exposed`: waits for the window to show (not for one that closes itself at once).
    ScoreReaderWindow* open(const Uuid& id, bool exposed = true)
    {
        // The window has no parent and is returned as a plain pointer. A caller either clears
        // Qt::WA_DeleteOnClose and owns it, or leaves the attribute alone and lets closing delete
        // it, watching it through a QPointer.
        auto* window = new ScoreReaderWindow(
            scores, id,
            [](const Score& s, QWidget* parent) {
                auto* view = new ScoreView(parent);
                view->setScore(s);
                return view;
            },
            {&player, &clock}, &defaults);
        // Edit opens no editor here. It only notes the score's id, so a test can tell which score
        // was asked for and how many times.
        window->setEditAction([this](const Score& s) { edited.push_back(s.id()); });
        window->resize(1000, 700);
        window->show();
        // This is an EXPECT since the fatal ASSERT macros return without a value, which a function
        // that returns a pointer can't do.
        if (exposed) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // Saves the score and opens its reader, kept by the test.
    std::unique_ptr<ScoreReaderWindow> read(const Score& score)
    {
        EXPECT_TRUE(scores.save(score));
        std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
        // With delete-on-close left on, closing the window would delete an object that the
        // unique_ptr deletes again.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }

    // The cast holds for windows made by open(), whose factory builds a ScoreView. For any other
    // notation widget it would give null, and that null is dereferenced here without a check.
    static ScoreView& page(const ScoreReaderWindow& window)
    {
        return *qobject_cast<ScoreView*>(window.notation());
    }

    ScorePlayer player = makePlayer(library);
    test::SteppingClock steps;
    // Stays below `steps`: members are initialised in the order they are declared, and the library
    // takes its clock from `steps`.
    ScoreLibrary scores{folder / "Partitions", std::nullopt, steps.clock()};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::vector<Uuid> edited;
};

TEST(ReaderControlRowTest, TheTempoNoteValueOfTheFactsStandsAsTallAsItsDigits)
{
    // Renders a row on its own, 1000 wide and as tall as it asks to be once the state is set. The
    // height has to be read after show(), as the hint depends on what the row holds.
    const auto render = [](double bpm) {
        ReaderControlRow row;
        ReaderControlRow::State state;
        state.title = QStringLiteral("Tempo");
        state.facts = ScoreFacts::text(test::makeScore("Tempo", 1, bpm));
        row.show(state);
        return test::renderWidget(row, QSize(1000, row.sizeHint().height()));
    };
    // The two pictures are built alike but for the tempo, 120 against 350, and the tops of the
    // note and of the digits are found from the pair. The result is empty when they can't be
    // found, so it is asserted before use.
    const auto tops = test::tempoMarkTops(render(120), render(350));
    ASSERT_TRUE(tops);
    EXPECT_NEAR(tops->note, tops->digits, 1);
}

// A title longer than the room is cut with an ellipsis: it neither pushes the view group onto
// a second line nor runs past the column's edge.
TEST(ReaderControlRowTest, ALongTitleEndsInAnEllipsisAndKeepsTheRowOnOneLine)
{
    // In a host, as in the reader's column: a window of its own would not shrink below the row.
    QWidget host;
    // The host owns the row as its child, so the reference stays valid until the end of the test
    // and nothing deletes the row by hand.
    auto& row = *new ReaderControlRow(&host);
    ReaderControlRow::State state;
    state.title =
        QStringLiteral("A title that goes on and on, far past the room the row keeps for it, and on");
    state.facts = ScoreFacts::text(test::makeScore("Long", 1));
    row.show(state);
    // The width is set by hand because the host has no layout. At 900 the row must stay on one
    // line, and at 500 further down it must turn compact.
    row.resize(900, row.sizeHint().height());
    host.show();
    QApplication::processEvents();
    ASSERT_FALSE(row.isCompact());
    const TokenLabel& title = *row.titleLabel();
    EXPECT_TRUE(title.shownText().endsWith(QStringLiteral("…"))) << title.shownText().toStdString();
    const int segmentLeft = row.displaySegment()->mapTo(&row, QPoint()).x();
    // Both edges are mapped into the row's own coordinates before they are compared. The title has
    // to end at least 16 + 12 + 16 = 44 points before the segment starts.
    EXPECT_LE(title.mapTo(&row, QPoint()).x() + title.width(), segmentLeft - 16 - 12 - 16);

    row.resize(500, row.height());
    QApplication::processEvents();
    EXPECT_TRUE(row.isCompact()) << "too narrow for the title block's 200 points beside the view group";
}

// On the one row the title block may be as narrow as 200 points: its facts line then wraps,
// and the row grows to show every line of it.
TEST_F(ScoreReaderWindowTest, AFactsLineWrappedInTheTitleBlockShowsWhole)
{
    Score score = test::makeScore("A title for the wrapped facts line", 8);
    score.credits.artist = "The Band of the Long Name";
    score.credits.album = "An Album";
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The widths are tried on one window, so the row has to lay itself out again on each resize,
    // not just when it is first shown.
    for (const int width : {800, 900, 1000}) {
        window->resize(width, 800);
        QApplication::processEvents();
        const ReaderControlRow& row = window->controls();
        const PartitionsFacts& facts = *row.facts();
        // The promise concerns the one-row form only, so a width at which the row turns compact is
        // passed over.
        if (row.isCompact())
            continue;
        // Two things could hide a wrapped line: a label shorter than its text needs at its present
        // width, or a label that runs past the bottom of the row. This line and the next check one
        // each.
        EXPECT_GE(facts.height(), facts.heightForWidth(facts.width())) << width;
        EXPECT_LE(facts.mapTo(&row, QPoint(0, facts.height())).y(), row.height()) << width;
    }
}

// The reader's facts line is the library's: the facts and the chord count's badge, read as
// two elements, the count in its plural form.
TEST_F(ScoreReaderWindowTest, TheReaderLiesOnTheEditorBackdrop)
{
    const auto window = read(test::makeScore("Backdrop", 4));
    window->resize(900, 700);
    test::expectEditorBackdrop(*window);
}

TEST_F(ScoreReaderWindowTest, TheFactsLineCarriesTheChordCountsBadge)
{
    Score score = test::makeScore("Changes", 8);
    // Six measures with a chord on beats 1 and 3 give 6 * 2 = 12 entries, the number the badge has
    // to speak.
    std::vector<ChordEntry> chords;
    for (std::int64_t measure = 1; measure <= 6; ++measure)
        for (const std::int64_t beat : {1, 3})
            chords.emplace_back(Uuid::random(), measure, beat, "C7");
    score.grid = HarmonicGrid(chords);
    const auto window = read(score);
    const PartitionsFacts& facts = *window->controls().facts();
    EXPECT_EQ(facts.text(), ScoreFacts::text(score));
    ASSERT_TRUE(facts.badge()->isVisibleTo(window.get()));
    EXPECT_EQ(facts.badge()->accessibleName(), QStringLiteral("12 chords in the grid"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(facts.badge())->text(QAccessible::Name),
              QStringLiteral("12 chords in the grid"));

    // From here on only the library is written to. The reader stays open, and `facts` is still the
    // widget it had at the start, so the badge must change in place: 12 chords, then the singular
    // for one, then hidden for none.
    score.grid = HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "C")});
    ASSERT_TRUE(scores.save(score));
    EXPECT_EQ(facts.badge()->toolTip(), QStringLiteral("1 chord in the grid"));
    score.grid = HarmonicGrid();
    ASSERT_TRUE(scores.save(score));
    EXPECT_FALSE(facts.badge()->isVisibleTo(window.get())) << "no chords, no badge";
}

// A reader whose score is not in the library, or leaves it, closes without a word.
TEST_F(ScoreReaderWindowTest, AWindowWithoutItsScoreClosesSilently)
{
    const Score score = test::makeScore("Gone soon", 8);
    ASSERT_TRUE(scores.save(score));
    // The first pass opens a reader on an id the library doesn't hold, and it may close before it
    // is ever exposed, so open() is told not to wait. The second pass opens a real one and then
    // removes its score.
    for (const bool saved : {false, true}) {
        // Cleared on each pass, so that the check at the end sees only an error set by this
        // window's closing.
        scores.setErrorText(std::nullopt);
        QPointer<ScoreReaderWindow> window = open(saved ? score.id() : Uuid::random(), saved);
        if (saved) {
            EXPECT_TRUE(window->isVisible());
            ASSERT_TRUE(scores.remove(score));
        }
        // Delete-on-close is left on here, so the QPointer turns null once the window has closed
        // and been deleted. Both passes have to get that far without an error text in the library.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::patientMilliseconds)) << saved;
        EXPECT_EQ(scores.errorText(), std::nullopt) << saved;
    }
}

// Follows a reader through both states of its page. Without notes it shows one line of text and
// hides the notation and the playback bar. A save that brings notes swaps them over in the same
// window.
TEST_F(ScoreReaderWindowTest, AScoreWithoutNotesReadsAsOneLineUntilItGetsSome)
{
    Score score = test::makeScore("Empty", 8);
    score.notes.clear();
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(window->blankLine()->isVisible());
    EXPECT_EQ(window->blankLine()->text(), localized("partitions.blank"));
    EXPECT_FALSE(window->notation()->isVisible());
    EXPECT_FALSE(window->playbackBar()->isVisible());

    // Starts from the stored score so that the id stays the one the window was opened with. Only
    // the notes come from a newly made score.
    Score filled = *scores.score(score.id());
    filled.notes = test::makeScore("Empty", 8).notes;
    ASSERT_TRUE(scores.save(filled));
    EXPECT_FALSE(window->blankLine()->isVisible());
    EXPECT_TRUE(window->notation()->isVisible());
    EXPECT_TRUE(window->playbackBar()->isVisible());
}

// A save from elsewhere must not rebuild the page or move the playhead. The test plays for a
// second, stops, saves a longer version of the score, and compares the page's address and the
// playhead with what they were.
TEST_F(ScoreReaderWindowTest, ASaveShowsAtOnceAndKeepsTheTransport)
{
    const Score score = test::makeScore("Groove", 8);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Kept to be compared by address after the save: a page built anew would be another object and
    // would have lost its scroll position.
    ScoreView* shown = &page(*window);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(player.isPlaying());
    // Sound and playhead begin `lead` seconds after the start, so advancing by lead + 1.0 puts the
    // playhead near 1.0.
    advance(ScorePlayer::lead + 1.0);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_FALSE(player.isPlaying());
    // Copied by value, since playback() goes on changing with the window and the old position is
    // needed after the save.
    const double playhead = window->playbackBar()->playback().playhead;
    EXPECT_NEAR(playhead, 1.0, 0.05);
    const std::size_t linesBefore = shown->lines().size();

    Score longer = *scores.score(score.id());
    // 64 notes in place of 8 need more lines, which shows that the page did take the save and not
    // merely survive it.
    longer.notes = test::makeScore("Groove", 64).notes;
    ASSERT_TRUE(scores.save(longer));
    EXPECT_EQ(&page(*window), shown) << "the page stays, with its width and scroll position";
    EXPECT_GT(shown->lines().size(), linesBefore);
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead, playhead);
}

// Walks one reader's control row through its states: at rest, playing, rewound, with a region,
// looping. Each step builds on the one before, so the order of the clicks matters.
TEST_F(ScoreReaderWindowTest, TheControlRowFollowsThePlayerAndTheRegion)
{
    const Score score = test::makeScore("Row", 16);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ReaderControlRow& row = window->controls();
    EXPECT_EQ(row.playButton()->kind(), BrandButtonKind::primary);
    EXPECT_EQ(row.editButton()->kind(), BrandButtonKind::secondary);
    // The page lies deeper in the widget tree than the row, so its top is mapped to the window
    // before the two are compared.
    EXPECT_LT(row.geometry().bottom(), window->notation()->mapTo(window.get(), QPoint()).y())
        << "the transport is above the page";
    EXPECT_FALSE(row.loopToggle()->isEnabled()) << "no region yet";
    EXPECT_FALSE(row.drumsToggle()->isVisible()) << "a score without drum hits";

    row.playButton()->click();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(row.playButton()->text(), localized("scores.stop"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row.playButton())->text(QAccessible::Name),
              localized("scores.stop"))
        << "a screen reader hears the label the button shows";
    advance(ScorePlayer::lead + 1.0);
    // Rewind stops the player and goes to 0, because there is no loop yet. With a looping region
    // the same button goes to the region's start, as checked further down.
    row.rewindButton()->click();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(row.playButton()->text(), localized("scores.play"));
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead, 0);
    EXPECT_TRUE(window->playbackBar()->playback().showsPlayhead);

    // The region is the measure that holds the playhead. Measures last 2 s in these scores, so a
    // playhead at 2.5 gives the region from 2 to 4, and the loop toggle, dead until now, comes
    // alive.
    window->playbackBar()->timeline().setPlayhead(2.5);
    window->playbackBar()->timeline().regionOnCurrentMeasure();
    ASSERT_TRUE(window->playbackBar()->playback().region.has_value());
    EXPECT_TRUE(row.loopToggle()->isEnabled());
    row.loopToggle()->click();
    EXPECT_TRUE(row.loopToggle()->isOn());
    // With the loop on, rewind lands on the region's start, which is 2 here and not 0.
    row.rewindButton()->click();
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead,
                     window->playbackBar()->playback().region->start);

    row.editButton()->click();
    EXPECT_EQ(edited, std::vector<Uuid>{score.id()});
}

// Both readers are given the same defaults store. A click in the first must therefore change its
// own page, the stored text and the page of the second, and this is checked after each choice in
// turn.
TEST_F(ScoreReaderWindowTest, TheNotationChoiceIsStoredAndShownInEveryReader)
{
    const Score score = test::makeScore("Choice", 8);
    const Score other = test::makeScore("Other", 8);
    ASSERT_TRUE(scores.save(score));
    ASSERT_TRUE(scores.save(other));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<ScoreReaderWindow> otherWindow(open(other.id()));
    otherWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(page(*window).display(), TranscriptionDisplay::both) << "the default with nothing stored";
    for (BrandSegmentCell* cell : window->controls().displaySegment()->cells()) {
        QTest::mouseClick(cell, Qt::LeftButton);
        // A cell carries its choice as the raw text that is also stored. Parsing it back shows
        // that the text names a real display before it is compared with the page.
        const auto chosen = transcriptionDisplayFromRaw(cell->option().toString().toStdString());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(page(*window).display(), *chosen);
        EXPECT_EQ(defaults.text("transcriptionDisplay"), std::string(rawValue(*chosen)));
        EXPECT_TRUE(cell->isChosen());
        EXPECT_EQ(page(*otherWindow).display(), *chosen);
        EXPECT_EQ(otherWindow->display(), *chosen);
    }
}

TEST_F(ScoreReaderWindowTest, ANotationOrDrumChoiceInOneWindowReachesEveryReaderAndTheOpenEditor)
{
    // This setting is installed for the whole process, not for a window, so it has to be in place
    // before the readers and the editor are made.
    installDrumVisibilitySetting(defaults);
    // Removes the setting on every way out of the test, including the early return of a failed
    // ASSERT. It is declared before the windows, so it is destroyed after them and they never
    // outlive the setting.
    const struct Uninstall {
        ~Uninstall() { uninstallDrumVisibilitySetting(); }
    } uninstall;
    const auto withDrums = [](const char* title) {
        Score score = test::makeScore(title, 8);
        // Two hits, the second accented. Without drum hits a reader hides its drum toggle, and the
        // clicks below would have nothing to work on.
        score.drums = {GrooveHit{0, GroovePiece::other, false}, GrooveHit{1, GroovePiece::other, true}};
        return score;
    };
    const Score score = withDrums("Groove");
    const Score other = withDrums("Other");
    ASSERT_TRUE(scores.save(score));
    ASSERT_TRUE(scores.save(other));
    std::unique_ptr<ScoreReaderWindow> first(open(score.id()));
    std::unique_ptr<ScoreReaderWindow> second(open(other.id()));
    for (ScoreReaderWindow* reader : {first.get(), second.get()})
        reader->setAttribute(Qt::WA_DeleteOnClose, false);
    ScoreEditorWindow::Services services;
    services.defaults = &defaults;
    // open() may give null, so the pointer is asserted before use. Its services hold only the
    // defaults store, which is what the editor has in common with the readers.
    std::unique_ptr<ScoreEditorWindow> editor(ScoreEditorWindow::open(scores, score.id(), services));
    ASSERT_NE(editor, nullptr);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    auto* picker = editor->findChild<BrandSegment*>(QStringLiteral("displayPicker"));
    ASSERT_NE(picker, nullptr);

    // Drum hits may be drawn with the staff or with the tablature, so a line counts as showing
    // drums when either one has them.
    const auto drawsDrums = [](const std::vector<ScoreView::Line>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const ScoreView::Line& line) {
            return !line.staff.drums.empty() || !line.tab.drums.empty();
        });
    };
    // Drums start visible, so the first click hides them. It is made in the first reader and the
    // second click in the second reader, which lets each window be both the one that changes the
    // setting and the one that follows.
    for (const bool shown : {false, true}) {
        (shown ? second : first)->controls().drumsToggle()->click();
        for (ScoreReaderWindow* reader : {first.get(), second.get()}) {
            EXPECT_EQ(reader->controls().drumsToggle()->isOn(), shown);
            EXPECT_EQ(drawsDrums(page(*reader).lines()), shown);
        }
        EXPECT_EQ(editor->toolsHeader()->drumsToggle()->isOn(), shown);
        EXPECT_EQ(drawsDrums(editor->canvas()->lines()), shown);
    }

    // The choice is clicked in the first reader and looked for in the second, in the editor's
    // picker and on its canvas. Cells are matched by their option and not by their position, so
    // their order doesn't matter here.
    for (const TranscriptionDisplay display : allTranscriptionDisplays) {
        const QVariant option = QString::fromStdString(std::string(rawValue(display)));
        for (BrandSegmentCell* cell : first->controls().displaySegment()->cells()) {
            if (cell->option() == option)
                QTest::mouseClick(cell, Qt::LeftButton);
        }
        EXPECT_EQ(page(*second).display(), display);
        EXPECT_EQ(picker->selection(), option);
        EXPECT_EQ(editor->canvas()->display(), display);
    }
    // And back from the editor to the readers.
    emit picker->selected(QStringLiteral("tab"));
    for (ScoreReaderWindow* reader : {first.get(), second.get()})
        EXPECT_EQ(page(*reader).display(), TranscriptionDisplay::tab);
    EXPECT_EQ(editor->canvas()->display(), TranscriptionDisplay::tab);
}

// The playhead runs far down a long page while the view has to stay where the reader left it.
// Without the checks that the page can scroll and that the playhead has left the first lines, a
// scroll value of 0 would prove nothing.
TEST_F(ScoreReaderWindowTest, ThePageDoesNotScrollToFollowThePlayhead)
{
    const Score score = test::makeScore("Long", 120);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QScrollBar* scroll = window->scrollArea()->verticalScrollBar();
    // The scroll range is 0 until the page has been laid out and given its height, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; })) << "a page taller than the window";
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(player.isPlaying());
    // Four fifths of the way through the score, well below the lines that fit in the window.
    advance(ScorePlayer::lead + 0.8 * score.endTime());
    ASSERT_TRUE(page(*window).shownPlayhead());
    const auto line = page(*window).lineAtTime(*page(*window).shownPlayhead());
    ASSERT_TRUE(line);
    EXPECT_GT(line->first, 3u) << "the playhead is on a line below the window";
    EXPECT_EQ(scroll->value(), 0);
    // Stops the shared player before the window that started it goes out of scope.
    player.stop();
}

// A long score is laid out off the main thread: its opening lines show while the rest is
// laid out, under a line that tells how far it has come, and the whole page is the one a
// layout on the main thread gives.
TEST_F(ScoreReaderWindowTest, ALongScoreShowsItsFirstLinesWhileTheRestIsLaidOut)
{
    // The page goes to the background by its number of notes, so the score is sized from the
    // view's own threshold. If the threshold changes, the test still takes that path.
    const Score score = test::makeScore("Long", int(ScoreView::backgroundNotes) + 1000);
    ASSERT_TRUE(scores.save(score));
    struct Seen {
        std::vector<double> starts;
        bool layingOut;
        bool progressShown;
    };
    // One record for each pageChanged signal. Starts are copied out of the lines at that moment,
    // because lines() shows only the latest state and the opening has to be compared with the
    // finished page.
    std::vector<Seen> seen;
    ScoreView* shown = nullptr;
    // The factory here connects to the view before it gives it the score, so the signal of the
    // first lines can't be missed. It also keeps the view's address, which open() would not hand
    // out.
    ScoreReaderWindow window(scores, score.id(), [&](const Score& s, QWidget* parent) {
        shown = new ScoreView(parent);
        QObject::connect(shown, &ScoreView::pageChanged, [&] {
            std::vector<double> starts;
            for (const ScoreView::Line& line : shown->lines())
                starts.push_back(line.start);
            seen.push_back({starts, shown->isLayingOut(), shown->layoutProgress()->isVisible()});
        });
        shown->setScore(s);
        return shown;
    });
    // The window stands on the stack, so it must never be deleted by its own closing.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1000, 700);
    window.show();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isLayingOut());
    // The event loop hasn't run since show(), so results from another thread can't have been
    // delivered yet. Lines found at this point would have been laid out here.
    EXPECT_TRUE(shown->lines().empty()) << "nothing is laid out on the main thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->isLayingOut(); }, test::patientMilliseconds));
    // At least two changes are needed, one for the opening lines and one for the finished page.
    // With a single one, front and back would be the same record and the comparison below would
    // say nothing.
    ASSERT_GE(seen.size(), 2u);
    const std::vector<double>& opening = seen.front().starts;
    const std::vector<double>& whole = seen.back().starts;
    EXPECT_FALSE(opening.empty());
    EXPECT_TRUE(seen.front().layingOut) << "the first lines show before the layout is done";
    EXPECT_TRUE(seen.front().progressShown);
    ASSERT_LT(opening.size(), whole.size());
    // std::equal reads as many starts from the whole page as the opening has. The ASSERT above
    // makes sure that there are that many.
    EXPECT_TRUE(std::equal(opening.begin(), opening.end(), whole.begin()))
        << "the first lines stay as they were when the rest comes";
    EXPECT_FALSE(seen.back().layingOut);
    EXPECT_FALSE(shown->layoutProgress()->isVisible());

    const Score& stored = *window.score();
    // Line breaks depend on the width, so the comparison layout has to use the page's own: the
    // viewport less 24, but never under the planner's minimum. With any other width the two could
    // differ without either being wrong.
    const double width = std::max(LinePlanner::minimumLineWidth, shown->viewport()->width() - 24.0);
    ScreenLinesMemo memo;
    const auto expected = ScoreView::linesFor(
        stored,
        LinePlanner::systems(stored, width, double(stored.modified.time_since_epoch().count()), true, &memo));
    // The sizes are asserted first because the loop indexes both lists by the same number.
    ASSERT_EQ(shown->lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown->lines()[i].start, expected[i].start) << i;
        EXPECT_EQ(shown->lines()[i].duration, expected[i].duration) << i;
        EXPECT_EQ(shown->lines()[i].staff.notes.size(), expected[i].staff.notes.size()) << i;
    }
    EXPECT_GT(shown->verticalScrollBar()->maximum(), 0) << "the page is as tall as all its lines";
}

// A page that runs out of memory as it is laid out, on the main thread (a short score, as the
// window shows) or off it (a long one), tells the user and closes its window; the score stays
// in the library and its file as they were, and the next reader lays its page out.
TEST_F(ScoreReaderWindowTest, APageWithoutTheMemoryToLayItOutTellsTheUserAndClosesItsWindow)
{
    struct Case {
        int notes;
        bool mainThread;
    };
    // 500 notes either side of the threshold, so one score is laid out on the main thread and the
    // other off it.
    for (const Case& c : {Case{int(ScoreView::backgroundNotes) - 500, true},
                          Case{int(ScoreView::backgroundNotes) + 500, false}}) {
        const Score score = test::makeScore("Huge", c.notes);
        ASSERT_TRUE(scores.save(score));
        const std::filesystem::path file = ScoreStore(folder / "Partitions").fileURL(score.id());
        // The file's bytes are read before the window opens, so that the comparison at the end
        // covers anything the failed layout might have written.
        const std::string bytes = folder.read(file);
        // Built by hand and not through open(), which would show the window at once. Here show()
        // must come after the allocation failure has been set up.
        QPointer<ScoreReaderWindow> window = new ScoreReaderWindow(
            scores, score.id(),
            [](const Score& s, QWidget* parent) {
                auto* view = new ScoreView(parent);
                view->setScore(s);
                return view;
            },
            {&player, &clock}, &defaults);
        window->resize(1000, 700);
        {
            // Far more than anything but the lines of a page asks for at once; the window's
            // own paint is left to the main thread, before it or once the layout has gone off it.
            const test::AllocationFailure failure(256 * 1024, !c.mainThread);
            // The short score is laid out within show(), so its failure has already happened when
            // show() returns. The long one fails on another thread, and the event loop has to run
            // until the alert appears.
            window->show();
            if (!c.mainThread) {
                EXPECT_TRUE(QTest::qWaitFor([] { return test::shownTooLargeAlert() != nullptr; },
                                            test::patientMilliseconds));
            }
            // Proves that an allocation was in fact refused. Otherwise a page that needs less
            // memory than the limit would make the rest of the case meaningless.
            EXPECT_GT(failure.refused(), 0) << c.notes;
        }
        // The inner scope has ended, so allocations succeed again while the alert is read, the
        // window closes and the file is compared.
        QMessageBox* alert = test::shownTooLargeAlert();
        ASSERT_NE(alert, nullptr) << c.notes;
        EXPECT_EQ(alert->text(), localized("scores.open.tooLarge"));
        // The window closes later, from the event loop, and deletes itself. The alert is still
        // there after that, so the test deletes it on the next line.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::patientMilliseconds)) << c.notes;
        delete alert;
        EXPECT_EQ(folder.read(file), bytes);
        // The copy in memory must be whole as well as the file: still in the library, with the
        // same number of notes.
        ASSERT_NE(scores.score(score.id()), nullptr);
        EXPECT_EQ(scores.score(score.id())->notes.size(), std::size_t(c.notes));
    }
    const std::unique_ptr<ScoreReaderWindow> next = read(test::makeScore("Short", 8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page(*next).lines().empty(); }, test::patientMilliseconds));
}

// A score whose notes reach past the last measure a score holds says so above its page,
// which ends at that measure; any other score shows no such line.
TEST_F(ScoreReaderWindowTest, AScoreReachingPastTheLastMeasureSaysSoAboveItsPage)
{
    for (const bool past : {false, true}) {
        Score score = test::makeScore(past ? "Past" : "Within", 1);
        // Copies the fields of the only note so that the far one is valid in everything but its
        // place. The id has to be new, or two notes of one score would share it.
        TranscribedNote::Fields far = score.notes.front().fields();
        far.id = Uuid::random();
        // Measures last 2 s, so measure n starts at (n - 1) * 2. The case within the limit puts
        // the note at the start of the last measure, and the other case puts it one measure later,
        // at the first moment past the end.
        far.onset = static_cast<double>(maximumMeasureNumber - (past ? 0 : 1)) * 2;
        score.notes.emplace_back(far);
        ASSERT_TRUE(scores.save(score));
        std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ScoreView& shown = page(*window);
        EXPECT_EQ(shown.cutNotice()->isVisible(), past);
        // The viewport starts below the notice when there is one and not otherwise, so the
        // comparison itself has to equal `past`.
        EXPECT_EQ(shown.viewport()->geometry().top() > shown.cutNotice()->geometry().top(), past);
        if (past) {
            EXPECT_EQ(shown.cutNotice()->text(),
                      localizedFormat("partitions.engraving.cut", {std::int64_t(maximumMeasureNumber)}));
            EXPECT_GE(shown.viewport()->geometry().top(), shown.cutNotice()->geometry().bottom());
        }
        ASSERT_FALSE(shown.lines().empty());
        // The same end is expected in both cases. The score within the limit fills its last
        // measure, and the one past it is cut there: n measures of 2 s end at n * 2.
        EXPECT_DOUBLE_EQ(shown.lines().back().start + shown.lines().back().duration,
                         static_cast<double>(maximumMeasureNumber) * 2);
    }
}

// The drum toggle depends on the hits alone, and the play button on the notes alone. The third
// case, hits without notes, tells the two apart: the toggle shows while play stays disabled.
TEST_F(ScoreReaderWindowTest, TheDrumSwitchShowsForADrumPartAndIsRemembered)
{
    struct Case {
        int notes;
        bool drums;
    };
    for (const Case& c : {Case{8, false}, Case{8, true}, Case{0, true}}) {
        Score score = test::makeScore("Drums", c.notes);
        if (c.drums)
            score.drums = {GrooveHit{0, GroovePiece::other, false}, GrooveHit{1, GroovePiece::other, true}};
        ASSERT_TRUE(scores.save(score));
        std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ReaderControlRow& row = window->controls();
        EXPECT_EQ(row.drumsToggle()->isVisible(), c.drums) << c.notes;
        EXPECT_EQ(row.playButton()->isEnabled(), c.notes > 0) << "drum hits alone play nothing";
        if (!c.drums)
            continue;
        // Holds in both drum cases because the second click below leaves the stored choice on.
        // Leaving it off would make the next case start with its drums hidden.
        EXPECT_TRUE(row.drumsToggle()->isOn());
        row.drumsToggle()->click();
        EXPECT_EQ(defaults.boolean("partitions.drums.visible"), false);
        EXPECT_FALSE(row.drumsToggle()->isOn());
        row.drumsToggle()->click();
        EXPECT_EQ(defaults.boolean("partitions.drums.visible"), true);
    }
}

// The reader's column keeps to the width of its view even when its content would like more:
// a narrow window lays the page out to fit rather than cutting it at its edge.
TEST(ColumnScrollTest, TheColumnKeepsToTheViewsWidth)
{
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    auto* wide = new QWidget;
    // The content asks for at least 500 by 900. A view 300 wide is narrower than that and one 700
    // wide is broader, and the column has to match the viewport both times. At a height of 400
    // there is always something to scroll.
    wide->setMinimumSize(500, 900);
    rows->addWidget(wide);
    ColumnScroll scroll(column);
    for (const int width : {300, 700}) {
        scroll.resize(width, 400);
        scroll.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
        // Lets the layout requests from the resize be handled before the widths are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(column->width(), scroll.viewport()->width()) << width;
        EXPECT_TRUE(scroll.verticalScrollBar()->isVisible()) << "it scrolls up and down";
    }
}

// The reader has the keyboard as it opens, and a page taller than the window scrolls with
// the control row above it, as one column, rather than inside its plate.
TEST_F(ScoreReaderWindowTest, TheReaderOpensWithTheKeyboardAndScrollsAsOneColumn)
{
    Score score = test::makeScore("Long", 120);
    // The sections give the window a song strip under the page. It could be squeezed when the page
    // is tall, so its height is compared with its hint below.
    score.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 9}});
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    // A widget has the application's focus only while its window is active, so the focus check has
    // to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window.get());
    ScoreView& shown = page(*window);
    QScrollBar* column = window->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return column->maximum() > 0; }));
    EXPECT_TRUE(column->isVisible());
    EXPECT_FALSE(shown.verticalScrollBar()->isVisible());
    // The page has no scroll bar of its own: its viewport is as tall as its content, and the
    // window's scroll area moves page and control row together.
    EXPECT_EQ(shown.viewport()->height(), shown.widget()->height()) << "the whole page, no part hidden";
    ASSERT_TRUE(window->songStrip().isVisible());
    EXPECT_EQ(window->songStrip().height(), window->songStrip().sizeHint().height())
        << "the song strip under the page keeps its height";
    // Measured before scrolling, to be compared with the same point afterwards. A row fixed above
    // the page would not move.
    const int rowTop = window->controls().mapTo(window.get(), QPoint()).y();
    column->setValue(column->maximum());
    EXPECT_LT(window->controls().mapTo(window.get(), QPoint()).y(), rowTop)
        << "the row goes up with the page";
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
}

// A click may move the focus to the widget under it, and Space has to reach the transport all the
// same. Each widget is clicked, then one Space starts the player and a second one stops it.
TEST_F(ScoreReaderWindowTest, SpacePlaysAfterAClickAnywhereAndCtrlWCloses)
{
    const Score score = test::makeScore("Keys", 8);
    ASSERT_TRUE(scores.save(score));
    // Delete-on-close is left on, since the last check takes the pointer turning null as the sign
    // that Ctrl+W closed the window.
    QPointer<ScoreReaderWindow> window = open(score.id());
    ReaderControlRow& row = window->controls();
    const std::vector<QWidget*> clickedWidgets{row.displaySegment()->cells().front(), row.titleLabel(),
                                               window->notation(), window.data()};
    for (QWidget* clicked : clickedWidgets) {
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(2, 2));
        // The key is sent where a real one would go: to the widget the click gave the focus, or to
        // the window itself when no widget has it.
        QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window.data(),
                        Qt::Key_Space);
        EXPECT_TRUE(player.isPlaying()) << clicked->metaObject()->className();
        // Brings the player back to rest, so that the next widget's Space is again a start and not
        // a stop.
        QTest::keyClick(window.data(), Qt::Key_Space);
        EXPECT_FALSE(player.isPlaying());
    }
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::patientMilliseconds));
}

// Checks what the window offers the File menu. The actions are fetched from the registry and
// called directly, so no menu bar is needed, and the callbacks only count or record what they are
// asked to do.
TEST_F(ScoreReaderWindowTest, TheFileMenuOpensNewScoresAndImportsAndTellsARefusal)
{
    const Score score = test::makeScore("Shown", 8);
    const Score empty = test::makeScore("Empty", 0);
    ASSERT_TRUE(scores.save(score));
    ASSERT_TRUE(scores.save(empty));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    int newScores = 0;
    int panels = 0;
    std::vector<std::string> readers;
    std::vector<ScoreImport::Outcome> outcomes;
    window->setDocuments({[&] { ++newScores; }, [&] { ++panels; },
                          [&] {
                              // Each import takes one outcome from the front of the list, so one
                              // has to be queued before every importScore() call. front() on an
                              // empty vector is undefined.
                              ScoreImport::Outcome next = outcomes.front();
                              outcomes.erase(outcomes.begin());
                              return next;
                          },
                          [&](const Score& opened) { readers.push_back(opened.title); }});
    const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(window.get());
    ASSERT_TRUE(values.newDocumentAction && values.scoreFileActions);
    EXPECT_EQ(values.newDocumentAction->title, localized("scores.new"));
    values.newDocumentAction->perform();
    EXPECT_EQ(newScores, 1);
    // The panel's files open in readers of their own once read (`ScoreFileReadings`).
    values.scoreFileActions->open();
    EXPECT_EQ(panels, 1);
    // An empty function stands for an action that isn't available, so converting it to bool tells
    // whether the menu can offer it.
    EXPECT_TRUE(static_cast<bool>(values.scoreFileActions->exportScore));
    // The export has no control in the row: the menu's Export opens its sheet.
    ASSERT_NE(window->exportButton(), nullptr);
    // The button exists but is hidden. It serves as the owner of the export sheet, which the menu
    // action opens.
    EXPECT_FALSE(window->exportButton()->isVisible());
    values.scoreFileActions->exportScore();
    ASSERT_NE(window->exportButton()->sheet(), nullptr);
    EXPECT_TRUE(window->exportButton()->sheet()->isVisible());
    window->exportButton()->sheet()->close();

    // An import either opens the new score's reader, tells the refusal, or does nothing.
    struct Case {
        ScoreImport::Outcome outcome;
        std::vector<std::string> readers;
        std::optional<QString> refusal;
    };
    const std::vector<Case> cases{
        {ScoreImport::Refused{QStringLiteral("Unreadable file")}, {}, QStringLiteral("Unreadable file")},
        {ScoreImport::Refused{QStringLiteral("Empty file")}, {}, QStringLiteral("Empty file")},
        {ScoreImport::Cancelled{}, {}, std::nullopt},
        {ScoreImport::Imported{test::makeScore("Imported", 4), {}}, {"Imported"}, std::nullopt}};
    for (const Case& c : cases) {
        // Both lists start afresh for each case. The callback adds to `readers`, so a title left
        // from the case before would count against this one.
        readers.clear();
        outcomes = {c.outcome};
        values.scoreFileActions->importScore();
        EXPECT_EQ(readers, c.readers);
        EXPECT_EQ(window->importRefusal(), c.refusal);
        // Only a refusal puts up an alert. Cancelling or importing must leave none, not even one
        // remaining from the refusals tried first.
        if (!c.refusal) {
            EXPECT_EQ(window->importAlert(), nullptr);
            continue;
        }
        QPointer<QMessageBox> alert = window->importAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->windowTitle(), localized("scores.import.title"));
        EXPECT_EQ(alert->text(), *c.refusal);
        // Rejecting is what dismissing the message does. The stored refusal has to go with it,
        // which also leaves the window ready for the next case.
        alert->reject();
        EXPECT_EQ(window->importRefusal(), std::nullopt) << "dismissed, the refusal goes";
    }

    // This window gets no setDocuments() call and its score has no notes. The two missing actions
    // therefore have separate causes: nothing to open with, and nothing to export.
    std::unique_ptr<ScoreReaderWindow> emptyWindow(open(empty.id()));
    emptyWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    const FocusedValues emptyValues = FocusedValuesRegistry::shared().valuesFor(emptyWindow.get());
    ASSERT_TRUE(emptyValues.scoreFileActions);
    EXPECT_FALSE(static_cast<bool>(emptyValues.scoreFileActions->exportScore)) << "nothing to export";
    EXPECT_FALSE(static_cast<bool>(emptyValues.scoreFileActions->open)) << "no documents given";
}

TEST_F(ScoreReaderWindowTest, EveryReaderOpensInTheFrameTheLastOneWasLeftIn)
{
    const Score score = test::makeScore("Framed", 8);
    ASSERT_TRUE(scores.save(score));
    // A frame that fits the screen: a larger one would come back fitted to it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With the offset of 30 and 40 used below, this leaves the same margin on opposite sides. An
    // area of 1920 by 1040 gives a window of 1860 by 960 at (30, 40).
    const QSize left(area.width() - 60, area.height() - 80);
    {
        // The first window lives only in this block. It is gone when the second one opens, so the
        // size can come back only from what was stored.
        std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setGeometry(QRect(area.topLeft() + QPoint(30, 40), left));
        // A window system may apply a new geometry late, so the size is waited for before the
        // window is destroyed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == left; }, test::patientMilliseconds));
    }
    ASSERT_TRUE(defaults.text("Quorvalen.window.reader").has_value());
    std::unique_ptr<ScoreReaderWindow> again(open(score.id()));
    again->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->size() == left; }, test::patientMilliseconds))
        << again->width() << "x" << again->height();
}

TEST_F(ScoreReaderWindowTest, TheWindowKeepsItsMinimumSizeOnTheEditorBackdrop)
{
    const Score score = test::makeScore("Small", 8);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Asks for less than the window allows. The size it ends up with has to be at least 720 by
    // 420.
    window->resize(300, 200);
    EXPECT_GE(window->width(), 720);
    EXPECT_GE(window->height(), 420);
    const QImage image = window->grab().toImage();
    // The pixel near the bottom left corner lies outside the page and the row, so it shows the
    // backdrop alone.
    EXPECT_EQ(image.pixelColor(4, image.height() - 4).rgb(), BrandColor::editor().color(window.get()).rgb());
    EXPECT_TRUE(window->controls().isCompact() || window->controls().width() >= 720 - 48);
}

// A reader left open while the appearance changes takes the new backdrop, texts and marks.
TEST_F(ScoreReaderWindowTest, AnOpenReadersBackdropBlankLineAndExportArrowFollowAChangeOfAppearance)
{
    // The appearance belongs to the whole application, not to this window, which is why the test
    // turns the adaptive mode off again as its last step.
    BrandAppearance::setAdaptive(true);
    // The window is made in the dark appearance, so the first pass of the loop, to light, is a
    // real change. The second pass checks the way back.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    const Score score = test::makeScore("Blank", 0);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window->blankLine()->isVisible());
    // Grabs the window anew at each call. An image kept from before would still show the old
    // appearance.
    const auto backdrop = [&] {
        const QImage image = window->grab().toImage();
        return image.pixelColor(4, image.height() - 4).rgb();
    };
    const auto blankInk = [&] { return window->blankLine()->palette().color(QPalette::WindowText).rgba(); };
    ASSERT_NE(window->exportButton(), nullptr);
    // The most opaque pixel of the arrow: its stroke, in the ink it was drawn with.
    const auto arrowInk = [&] {
        const QImage arrow = window->exportButton()->icon().pixmap(QSize(12, 12), 2.0).toImage();
        // Starts with alpha 0, so any pixel with some ink replaces it. Pixels at the edge of the
        // stroke are partly transparent and lose to those in its middle. rgb() leaves the alpha
        // out of the comparison.
        QColor ink = Qt::transparent;
        for (int y = 0; y < arrow.height(); ++y)
            for (int x = 0; x < arrow.width(); ++x)
                if (arrow.pixelColor(x, y).alpha() > ink.alpha())
                    ink = arrow.pixelColor(x, y);
        return ink.rgb();
    };
    for (const BrandAppearance::Mode mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        EXPECT_EQ(backdrop(), BrandColor::editor().color(window.get()).rgb());
        EXPECT_EQ(blankInk(), BrandColor::textSecondary().color(window->blankLine()).rgba());
        EXPECT_EQ(arrowInk(), BrandColor::text().color(window->exportButton()).rgb());
    }
    BrandAppearance::setAdaptive(false);
}

TEST_F(ScoreReaderWindowTest, AClickOnALineMovesThePlayheadThereAndShowsItStill)
{
    const Score score = test::makeScore("Clicked", 32);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ScoreView& view = page(*window);
    ASSERT_FALSE(view.lines().empty());
    // No cursor is drawn before the click, so the one found at the end was put there by it.
    EXPECT_FALSE(view.lines().front().tab.cursorTime);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(player.isPlaying());

    // A click in the middle of the first line's tablature, which lies under its staff.
    const auto& line = view.lines().front();
    // The tablature gives positions in its own units, so its x is multiplied by its scale. The
    // time 2.2 lies inside the note that begins at 2, not on its start, so the check below also
    // shows the snapping.
    const double x = line.tab.xPosition(2.2) * line.tab.scale;
    // Counts down from the top of the line: the staff's height, the gap of 6, then half of the
    // tablature's height.
    const double y = StaffDrawing::size(line.staff).height() + 6 + TabDrawing::size(line.tab).height() / 2;
    QTest::mouseClick(view.widget(), Qt::LeftButton, {}, QPointF(x, y).toPoint());
    EXPECT_FALSE(player.isPlaying()) << "the click stops playback";
    EXPECT_TRUE(window->playbackBar()->playback().showsPlayhead);
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead, 2) << "the note sounding there";
    // The lines are fetched again, because the click changes what they show and `line` was taken
    // before it.
    ASSERT_TRUE(view.lines().front().tab.cursorTime.has_value());
    EXPECT_DOUBLE_EQ(*view.lines().front().tab.cursorTime, 2);
}

// A transparent widget over the page speaks for the whole score as one adjustable element. The
// test first checks how it sits in the window, then uses its actions as a screen reader would:
// step, step, play, step back.
TEST_F(ScoreReaderWindowTest, AssistiveTechnologyHearsTheNoteAtThePlayheadAndStepsThroughTheNotes)
{
    const Score score = test::makeScore("Spoken", 8);
    ASSERT_TRUE(scores.save(score));
    std::unique_ptr<ScoreReaderWindow> window(open(score.id()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_NE(window->spokenPage(), nullptr);
    EXPECT_EQ(window->spokenPage()->geometry(), window->notation()->geometry()) << "it covers the lines";
    EXPECT_EQ(window->spokenPage()->parentWidget(), window->notation()->parentWidget());
    QAccessibleInterface* plate = QAccessible::queryAccessibleInterface(window->notation()->parentWidget());
    ASSERT_NE(plate, nullptr);
    // indexOfChild() gives -1 for an interface that isn't among the children, so 0 or more means
    // that it is found.
    EXPECT_GE(plate->indexOfChild(QAccessible::queryAccessibleInterface(window->spokenPage())), 0)
        << "assistive technology finds it among the plate's children";
    const auto* view = qobject_cast<const ScoreView*>(window->notation());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->lines().empty());
    EXPECT_TRUE(view->spokenParts().empty()) << "the staff and the tablature leave the speaking to it";
    // The element covers the lines, so without this attribute it would catch the clicks meant for
    // them.
    EXPECT_TRUE(window->spokenPage()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // From here on `page` is this interface and hides the fixture's function of the same name, so
    // the view is reached through `view`.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(window->spokenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), localized("a11y.score.label"));
    EXPECT_EQ(page->text(QAccessible::Description), localized("a11y.score.hint"));
    // The playhead isn't shown yet, so the value is the text for the start and not a note.
    EXPECT_EQ(page->text(QAccessible::Value), localized("a11y.score.start"));
    QAccessibleActionInterface* actions = page->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(localized("scores.play")));

    // Stepping shows the playhead on the first note, then on the next one.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_TRUE(window->playbackBar()->playback().showsPlayhead);
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead, 0);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(window->playbackBar()->playback().playhead, 0.5);
    EXPECT_TRUE(
        page->text(QAccessible::Value).endsWith(localizedFormat("a11y.timeline.measure", {std::int64_t(1)})));

    // The named action plays and stops like the row's button; stepping while playing stops.
    actions->doAction(localized("scores.play"));
    ASSERT_TRUE(player.isPlaying());
    // The action's name changes with the state of the player, so a caller has to ask for the names
    // again after each action.
    EXPECT_TRUE(actions->actionNames().contains(localized("scores.stop")));
    // While the player runs, a step also stops it, so the playhead isn't moved by the two at once.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_FALSE(player.isPlaying());
}

// Rehearsal labels at bars 1 and 5, endings 1 and 2 at bars 3 and 4, one lyric line tied
// to bar 2 and one tied to no bar.
Score markedScore()
{
    // The marks are set by bar number. The two endings are separate marks on neighbouring bars,
    // and the repeat closes on the bar of the first.
    Score score = test::makeScore("Marked", 48);
    ScoreMarks marks;
    ScoreMarks::Mark intro;
    intro.rehearsal = "Intro";
    marks.setMark(intro, 1);
    ScoreMarks::Mark first;
    // An ending holds a list of numbers, since one bracket can serve several passes. Here each has
    // one, which the page writes as "1." and "2.".
    first.ending = std::vector<std::int64_t>{1};
    first.repeatEnd = 2;
    marks.setMark(first, 3);
    ScoreMarks::Mark second;
    second.ending = std::vector<std::int64_t>{2};
    marks.setMark(second, 4);
    ScoreMarks::Mark outro;
    outro.rehearsal = "Outro";
    outro.fine = true;
    marks.setMark(outro, 5);
    score.marks = marks;
    score.lyrics = Lyrics(
        {LyricLine(Uuid::random(), "Tied to bar two", 2), LyricLine(Uuid::random(), "Sung after the end")});
    return score;
}

TEST_F(ScoreReaderWindowTest, ThePageShowsTheMarksOverItsLinesAndTheLyricsUnderThemAsTheEditorDoes)
{
    const Score score = markedScore();
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    ScoreView& view = page(*window);
    ASSERT_FALSE(view.lines().empty());
    // Records the drawing commands as lines of text in place of pixels, so the test can count how
    // often a word is drawn. It is as large as the whole page widget, so lines below the window's
    // edge are counted too.
    test::RecordingPaintDevice device(view.widget()->size());
    {
        // The painter ends with this block, before the recorded lines are read.
        QPainter painter(&device);
        view.widget()->render(&painter);
    }
    // Each text has to be drawn exactly once: 0 would mean that a mark is missing, and 2 that it
    // is repeated on another line.
    for (const QString& text :
         {SectionChip::text(std::string("Intro"), 1), SectionChip::text(std::string("Outro"), 1),
          QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("Fine"),
          QStringLiteral("Tied to bar two"), QStringLiteral("Sung after the end"),
          localized("scores.lyrics").toUpper()})
        EXPECT_EQ(test::linesWith(device.lines(), QStringLiteral("text \"%1\"").arg(text)), 1)
            << text.toStdString();
    EXPECT_EQ(test::linesWith(device.lines(), QStringLiteral("text \"Sung after the end\"")), 1)
        << "a line tied to no bar stands once, after the last line";

    // Assistive technology reads the marks by their help and the lyric lines by their words.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view.widget());
    ASSERT_NE(spoken, nullptr);
    // Collected in the order of the children, which is the order a screen reader meets them. The
    // checks on the first and last entry depend on it.
    QStringList heard;
    for (int i = 0; i < spoken->childCount(); ++i)
        heard << spoken->child(i)->text(QAccessible::Name);
    ASSERT_FALSE(heard.isEmpty());
    // Each mark is an element of its own, saying what it explains.
    EXPECT_EQ(heard.front(), MarkHelpTexts::rehearsal("Intro"));
    EXPECT_TRUE(heard.contains(MarkHelpTexts::ending(QStringLiteral("1.")))) << heard.join('|').toStdString();
    EXPECT_TRUE(heard.contains(MarkHelpTexts::ending(QStringLiteral("2.")))) << heard.join('|').toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("Tied to bar two")));
    EXPECT_TRUE(heard.back().endsWith(QStringLiteral("Sung after the end")));

    // The band stands over the first line's notation, the lyrics under it, and neither
    // takes a click.
    const ScoreView::LineFrames frames = view.frames(0);
    ASSERT_FALSE(frames.above.isEmpty());
    ASSERT_FALSE(frames.below.isEmpty());
    // Both bands lie inside the page widget, where a click on the notation would show the
    // playhead. After a click in the middle of each, it must still be hidden.
    QTest::mouseClick(view.widget(), Qt::LeftButton, {}, frames.above.center().toPoint());
    QTest::mouseClick(view.widget(), Qt::LeftButton, {}, frames.below.center().toPoint());
    EXPECT_FALSE(window->playbackBar()->playback().showsPlayhead);

    // A score without marks shows its song form's bands instead, and no marks band.
    Score plain = *scores.score(score.id());
    // Marks and lyrics are both taken away, and sections are given in their place. With the marks
    // gone the band above the first line has to be empty, and the song form's band takes over.
    plain.marks = ScoreMarks();
    plain.lyrics = Lyrics();
    plain.sections = ScoreSections({{"Verse", 1, 2}});
    ASSERT_TRUE(scores.save(plain));
    // Asked from the view again, because `frames` still holds the rectangles from before the save.
    EXPECT_TRUE(view.frames(0).above.isEmpty());
    EXPECT_FALSE(view.bands().front().sections.empty());
    ASSERT_FALSE(view.spokenParts().empty());
    EXPECT_EQ(view.spokenParts().front().text, QStringLiteral("Verse \u00D72"))
        << "its chip speaks its name as written";
}

TEST_F(ScoreReaderWindowTest, ThePageLiesOnItsPlateTheWidthOfTheWindowLessItsMarginsAndPadding)
{
    // The repeat gives the page a mark to draw over its first line, so the width is checked on a
    // page that has a band.
    Score score = test::makeScore("Plate", 8);
    ScoreMarks::Mark repeat;
    repeat.repeatEnd = 2;
    score.marks.setMark(repeat, 1);
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    ScoreView& view = page(*window);
    ASSERT_FALSE(view.verticalScrollBar()->isVisible());
    // In the 1000 wide window of open() this comes to 1000 - 48 - 32 = 920. The check above
    // matters: a visible scroll bar would take its own width from the viewport.
    EXPECT_EQ(view.viewport()->width(), window->width() - 48 - 32);
    EXPECT_NE(qobject_cast<InsetPanel*>(view.parentWidget()), nullptr)
        << "a recessed plate, as in the editor";

    EXPECT_EQ(test::hoveredTopic(&window->songStrip()), QStringLiteral("guide.partitions.play.song"));
}

TEST_F(ScoreReaderWindowTest, FullLinesKeepTheStandardSpacingRatherThanStretchToTheWidth)
{
    std::unique_ptr<ScoreReaderWindow> window = read(test::makeScore("Ragged", 96));
    const ScoreView& view = page(*window);
    // With three lines or more, at least some are full ones, and those are the ones that could be
    // stretched to the width.
    ASSERT_GE(view.lines().size(), 3u);
    for (const ScoreView::Line& line : view.lines()) {
        // Compared with the planner's constant and not with one another, since lines stretched by
        // the same amount would also agree.
        EXPECT_EQ(line.tab.metrics.pixelsPerSecond, LinePlanner::pixelsPerSecond);
        EXPECT_EQ(line.staff.metrics.pixelsPerSecond, LinePlanner::pixelsPerSecond);
    }
}

TEST_F(ScoreReaderWindowTest, WithStaffAndTablatureThePlayingTechniquesStandOnceOnTheTablature)
{
    std::unique_ptr<ScoreReaderWindow> window = read(test::makeScore("Techniques", 8));
    const auto cells = window->controls().displaySegment()->cells();
    // The cells are picked by position below, so their number is checked first. A change in their
    // order would change what this test clicks.
    ASSERT_EQ(cells.size(), 3u);
    // With the last cell the staff leaves its technique band out, because the tablature already
    // shows it. With the middle one the staff has to show the band itself.
    for (const auto& [cell, banded] : {std::pair{cells[2], false}, std::pair{cells[1], true}}) {
        QTest::mouseClick(cell, Qt::LeftButton);
        ASSERT_FALSE(page(*window).lines().empty());
        EXPECT_EQ(page(*window).lines().front().staff.showsTechniqueBand, banded);
    }
}

// The plate is drawn dark in every appearance; the page's scroll bar is the paper's.
TEST_F(ScoreReaderWindowTest, ThePagesScrollBarFollowsTheAppearance)
{
    BrandAppearance::setAdaptive(true);
    std::unique_ptr<ScoreReaderWindow> window = read(test::makeScore("Long", 120));
    QScrollBar* bar = window->scrollArea()->verticalScrollBar();
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // The application's palette is read anew after each change, so the bar is compared with
        // the colours of the present appearance.
        EXPECT_EQ(bar->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
        EXPECT_EQ(bar->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    }
    BrandAppearance::setAdaptive(false);
}

// Tells two ways of stopping apart: a stop by the user leaves the playhead where it is, while
// reaching the end sends it back to 0, even though no button was pressed. A click on the timeline
// during playback counts as a stop by the user.
TEST_F(ScoreReaderWindowTest, PlayedToTheEndThePlayheadGoesBackToTheStartWhoeverStopped)
{
    const Score score = test::makeScore("Ends", 8);
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    ReaderControlRow& row = window->controls();
    // A reference, so the checks below read the transport's present state each time without asking
    // the window again.
    const ScorePlayback& transport = window->playbackBar()->playback();
    row.playButton()->click();
    advance(ScorePlayer::lead + 1.25);
    row.playButton()->click();
    ASSERT_FALSE(player.isPlaying());
    EXPECT_GT(transport.playhead, 1) << "stopped in the middle, it stays";
    row.playButton()->click();
    ASSERT_TRUE(player.isPlaying());
    // Covers the score, the time the player runs on after it and one second more. The player stops
    // by itself within that stretch.
    advance(score.endTime() + ScorePlayer::endPadding + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, test::patientMilliseconds));
    EXPECT_DOUBLE_EQ(transport.playhead, 0) << "ended by the player itself";
    EXPECT_DOUBLE_EQ(window->playbackBar()->timeline().playhead(), 0);

    // A playhead set on the timeline while playing stops the player there.
    row.playButton()->click();
    ASSERT_TRUE(player.isPlaying());
    ScoreTimeline& timeline = window->playbackBar()->timeline();
    // The middle of the timeline lies past the first second of this score, so a playhead beyond 1
    // can only come from the click, not from the short time played.
    QTest::mouseClick(&timeline, Qt::LeftButton, {}, QPoint(timeline.width() / 2, timeline.height() / 2));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_GT(transport.playhead, 1);
    EXPECT_TRUE(transport.showsPlayhead);
}

// The readers share one player, so any row offers Stop while something plays, whichever reader
// started it. The second reader's button must stop the first one's score and not start its own.
TEST_F(ScoreReaderWindowTest, StopInOneReaderStopsThePlaybackOfAnother)
{
    const Score first = test::makeScore("First", 16);
    const Score second = test::makeScore("Second", 16);
    std::unique_ptr<ScoreReaderWindow> playing = read(first);
    std::unique_ptr<ScoreReaderWindow> other = read(second);
    playing->controls().playButton()->click();
    advance(ScorePlayer::lead + 1.0);
    ASSERT_EQ(player.playingID(), first.id());
    EXPECT_EQ(other->controls().playButton()->text(), localized("scores.stop"));
    other->controls().playButton()->click();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(other->playbackBar()->playback().showsPlayhead);
}

// A loop switched on while another reader's score plays has to take the player over. Merely
// looping the running score would apply this reader's region to the wrong music.
TEST_F(ScoreReaderWindowTest, TheLoopSwitchOfOneReaderRestartsThePlayerWithItsOwnScore)
{
    const Score first = test::makeScore("First", 16);
    const Score second = test::makeScore("Second", 16);
    std::unique_ptr<ScoreReaderWindow> playing = read(first);
    std::unique_ptr<ScoreReaderWindow> other = read(second);
    other->playbackBar()->timeline().setPlayhead(2.5);
    other->playbackBar()->timeline().regionOnCurrentMeasure();
    // Taken by value before the player is touched. value() throws when there is no region, which
    // ends the test here and not in a later comparison.
    const PlaybackRegion region = other->playbackBar()->playback().region.value();
    playing->controls().playButton()->click();
    advance(ScorePlayer::lead + 1.0);
    ASSERT_EQ(player.playingID(), first.id());
    other->controls().loopToggle()->click();
    EXPECT_TRUE(other->playbackBar()->playback().looping);
    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(player.playingID(), second.id()) << "the first reader's playback stopped, this one's started";
    // The region is the measure from 2 to 4, while the first score stood near 1. The new position
    // therefore shows a fresh start inside the region, with a small allowance for rounding.
    EXPECT_GE(player.position(), region.start - 1e-9);
    EXPECT_TRUE(other->controls().loopToggle()->isOn());
}

// Space belongs to the transport only as long as no control was reached by the keyboard. On a
// focused button it has to press that button once and leave the player alone.
TEST_F(ScoreReaderWindowTest, SpaceOnAControlReachedByTabPressesThatControl)
{
    const Score score = test::makeScore("Tabbed", 8);
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The reason is passed on purpose, so that the focus counts as reached by Tab and not by a
    // click, after which Space would play.
    window->editButton()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window->editButton());
    QTest::keyClick(window->editButton(), Qt::Key_Space);
    EXPECT_EQ(edited, std::vector<Uuid>{score.id()}) << "the focused button took the key";
    EXPECT_FALSE(player.isPlaying());
}

// With no notes there is nothing to play, so the window must not swallow the key: it goes on to
// the focused button.
TEST_F(ScoreReaderWindowTest, SpaceOnAScoreWithoutNotesGoesOnToTheRestOfTheWindow)
{
    Score score = test::makeScore("Silent", 8);
    score.notes.clear();
    std::unique_ptr<ScoreReaderWindow> window = read(score);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Makes sure that the button accepts the focus. setFocus() gives no reason here, so the key
    // reaches the button because the score is empty and not because Tab was used.
    window->editButton()->setFocusPolicy(Qt::StrongFocus);
    window->editButton()->setFocus();
    QTest::keyClick(window->editButton(), Qt::Key_Space);
    EXPECT_EQ(edited, std::vector<Uuid>{score.id()}) << "the focused button took the key";
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace qv
