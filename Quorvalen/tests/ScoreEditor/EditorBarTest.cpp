/*
 * Drives the score editor's bar and the pieces on it (title button, tempo, file group) by clicks,
 * signals and calls on the controller, then compares what the widgets show with the controller's
 * state. The usual path is open(), which stores a score, remembers its note ids and builds a bar
 * on the controller; some tests make a controller or a single widget of their own. Widgets and
 * controller are read right after each action, without waiting for events. Where the bar isn't
 * shown, visibility is read with isHidden() or isVisibleTo(), since isVisible() would be false for
 * each of its children.
 */
#include "ScoreEditorFixtures.h"

#include "Amp/AmpSymbolView.h"
#include "ScoreEditor/EditorBar.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreEditor/TempoItem.h"
#include "ScorePickers/ScoreHeaderSheet.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenDesign/TempoField.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

#include <string>

#include <TestSupport/QtTestSupport.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// Holds one controller and the bar built on it. Tests that need no bar fill in the editor alone
// and leave the bar null.
class EditorBarTest : public test::ScoreEditorTest {
protected:
    // Meant to be called once per test: the ids are appended, and the bar refers to the controller
    // made here. The name hides the base fixture's open(), which therefore has to be called with
    // its class name.
    void open(int notes)
    {
        editor = openStored(makeScore("Bar", notes));
        for (const TranscribedNote& note : editor->score().notes)
            ids.push_back(note.id());
        // The null second argument leaves the bar without defaults, which is why its file group
        // has no export button.
        bar = std::make_unique<EditorBar>(*editor, nullptr);
    }

    // Declared before the bar, so that it is destroyed after it: the bar is built on a reference
    // to this controller.
    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<EditorBar> bar;
    // The ids in the order of the notes when the score was opened. They aren't refreshed by edits,
    // so after a deletion an index here need not match the index in the score.
    std::vector<Uuid> ids;
};

TEST_F(EditorBarTest, TheTempoShowsTheMetronomeSymbolBesideItsDigits)
{
    const auto shown = test::ScoreEditorTest::open(makeScore("Tempo", 1, 120));
    TempoItem item(*shown);
    item.resize(item.sizeHint());
    const QImage image = test::renderWidget(item, item.sizeHint());
    const auto* icon = item.findChild<AmpSymbolView*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(item.findChild<BrandMusicLabel*>(), nullptr);
    EXPECT_EQ(icon->size(), QSize(11, 11));
    EXPECT_NEAR(icon->geometry().center().y(), item.field()->geometry().center().y(), 1);

    // The icon's pixels are the table's metronome in the tertiary text colour.
    QImage expected(icon->size(), QImage::Format_ARGB32_Premultiplied);
    // The expected image starts from the colour actually behind the icon, read at its top left
    // corner. This relies on the symbol leaving that corner free.
    expected.fill(image.pixelColor(icon->geometry().topLeft()));
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, "metronome", QRectF(expected.rect()).center(), 11,
                       BrandColor::textTertiary().color(&item), QFont::DemiBold);
    }
    const QImage drawn = image.copy(icon->geometry());
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            EXPECT_TRUE(test::colorsClose(drawn.pixelColor(x, y), expected.pixelColor(x, y), 8))
                << x << "," << y;
            // Counts the pixels that clearly differ from the corner. Without this count, an icon
            // that drew nothing could pass wherever the expected symbol is faint.
            inked += !test::colorsClose(drawn.pixelColor(x, y), drawn.pixelColor(0, 0), 40);
        }
    EXPECT_GT(inked, 10);
}

// The title is a button to a screen reader: named by the title and byline, with the hint of
// what it opens, and pressing it opens the title and credits sheet.
TEST_F(EditorBarTest, TheTitleButtonSpeaksAndOpensTheCreditsSheet)
{
    Score score = makeScore("Credited", 2);
    score.credits.artist = "Jaco";
    editor = openStored(score);
    QWidget window;
    // The window owns the button, so it isn't deleted here. The sheet that opens is looked for
    // under the same window.
    auto* title = new ScoreTitleButton(*editor, &window);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_TRUE(element->text(QAccessible::Name).startsWith(QStringLiteral("Credited, ")));
    EXPECT_TRUE(element->text(QAccessible::Name).contains(QStringLiteral("Jaco")));
    EXPECT_EQ(element->text(QAccessible::Description), localized("scores.credits.edit"));
    ASSERT_NE(element->actionInterface(), nullptr);
    // Pressed through the accessibility interface and not by a mouse click, as a screen reader
    // would do it.
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(window.findChild<ScoreHeaderSheet*>(), nullptr);
}

// A title that looks like markup is shown as written, with or without a byline.
TEST_F(EditorBarTest, TheTitleButtonShowsATitleAsWritten)
{
    for (const char* artist : {"", "Jaco"}) {
        Score score = makeScore("<i>Riff</i> &amp; co", 2);
        score.credits.artist = artist;
        editor = openStored(score);
        // Made inside the loop, so that it is gone before the next round replaces the controller
        // it refers to.
        ScoreTitleButton title(*editor);
        const QFontMetrics metrics(title.font());
        // Read as rich text, the tags would take no width and the entity would shrink to a single
        // character, so the title would ask for less room than the written string needs.
        EXPECT_GE(title.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("<i>Riff</i> &amp; co")))
            << "artist '" << artist << "'";
    }
}

TEST_F(EditorBarTest, EmptyScoreDisablesPlayOnly)
{
    open(0);
    EXPECT_FALSE(bar->playButton()->isEnabled());
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             bar->rewindButton(), bar->backspaceButton(), bar->cursorBackButton(), bar->cursorForwardButton(),
             bar->cursorEndButton()})
        EXPECT_TRUE(button->isEnabled());
    // With no notes the end of the score is its start, so the button stays usable and leaves the
    // cursor at 0.
    bar->cursorEndButton()->click();
    EXPECT_EQ(editor->draft().cursor, 0);
}

TEST_F(EditorBarTest, DeleteControlsFollowTheSelection)
{
    open(4);
    struct Case {
        const char* name;
        std::set<Uuid> selection;
        bool pair;
    };
    // One selected id swaps the backspace button for the two delete buttons; none or several bring
    // it back. The random id matches no note and still counts as one, so the size of the selection
    // decides, not whether its note exists.
    const std::vector<Case> cases = {
        {"nothing", {}, false},
        {"one note", {ids[1]}, true},
        {"two notes", {ids[1], ids[2]}, false},
        {"a note since deleted", {Uuid::random()}, true},
    };
    for (const Case& c : cases) {
        editor->setSelection(c.selection);
        EXPECT_EQ(!bar->deleteRestButton()->isHidden(), c.pair) << c.name;
        EXPECT_EQ(!bar->deleteCloseButton()->isHidden(), c.pair) << c.name;
        EXPECT_EQ(!bar->backspaceButton()->isHidden(), !c.pair) << c.name;
    }
}

// A screen reader meets the editing buttons in the order they stand, the delete slot after Undo.
TEST_F(EditorBarTest, TheEditingButtonsAreReadInTheOrderTheyStand)
{
    open(4);
    bar->show();
    EXPECT_TRUE(test::spokenInOrder(*bar, {bar->undoButton(), bar->backspaceButton(), bar->cursorBackButton(),
                                           bar->cursorForwardButton(), bar->cursorEndButton()}));
    // With one note selected, the two delete buttons take the place of backspace, and they have to
    // be read there as well: after Undo and before the cursor steps.
    editor->setSelection({ids[1]});
    EXPECT_TRUE(test::spokenInOrder(*bar, {bar->undoButton(), bar->deleteRestButton(),
                                           bar->deleteCloseButton(), bar->cursorBackButton()}));
}

TEST_F(EditorBarTest, DeleteButtonsLeaveARestOrCloseTheGap)
{
    open(4);
    // Four quarters of 0.5 seconds end at 2.0.
    const double end = editor->draft().endOfScore();
    editor->setSelection({ids[1]});
    bar->deleteRestButton()->click();
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_EQ(editor->draft().endOfScore(), end) << "a rest keeps the place";
    EXPECT_EQ(editor->score().notes[1].isRest(), true);

    // Deleting that rest again without closing the gap changes nothing but the selection.
    const std::int64_t revision = editor->draft().revision;
    // The rest is found by its place in the score, so the test doesn't depend on whether it kept
    // the id of the deleted note.
    editor->setSelection({editor->score().notes[1].id()});
    bar->deleteRestButton()->click();
    EXPECT_EQ(editor->draft().revision, revision);
    EXPECT_TRUE(editor->selection().empty());

    editor->setSelection({ids[2]});
    bar->deleteCloseButton()->click();
    // The first deletion left a rest, so the end was still 2.0; closing the gap of one quarter
    // brings it to 1.5.
    EXPECT_DOUBLE_EQ(editor->draft().endOfScore(), end - 0.5);
}

TEST_F(EditorBarTest, CursorStepsStopAtZeroAndMoveByTheFigure)
{
    open(0);
    // At the start there is nothing to step back to: the cursor stays at 0 and doesn't go
    // negative.
    bar->cursorBackButton()->click();
    EXPECT_EQ(editor->draft().cursor, 0);
    bar->cursorForwardButton()->click();
    EXPECT_DOUBLE_EQ(editor->draft().cursor, 0.5) << "a quarter at 120 bpm";
    EXPECT_FALSE(editor->draft().canUndo()) << "steps record no undo";
}

// A click into the notation and the rewind move the shown cursor without touching the draft's
// until an entry: the status, the spoken value, the ruler's write cursor and the steps follow the
// shown one.
TEST_F(EditorBarTest, TheCursorReadoutsAndStepsFollowTheShownCursor)
{
    open(4);
    // Compares the three readouts with one position. The status line may go on after the expected
    // words, while the spoken value has to match them exactly; the ruler's write cursor is given
    // in seconds.
    const auto reads = [&](const std::string& expected, double time) {
        EXPECT_TRUE(bar->statusText()->text().toStdString().starts_with(expected))
            << bar->statusText()->text().toStdString();
        EXPECT_EQ(editor->accessibilityValue().toStdString(), expected);
        EXPECT_EQ(editor->playedWriteCursor(), time);
    };
    // The second quarter runs from 0.5 to 1.0, so a click at 0.7 reads as the note's start, 0.5.
    editor->placeCursor(0.7); // inside the second quarter
    ASSERT_TRUE(editor->transport().showsPlayhead);
    reads("Cursor at measure 1, beat 2.00", 0.5);
    // The draft's own cursor still stands at the end of the score, 2.0. A step from there would
    // give 1.5; the step from the shown 0.5 gives 0.0.
    bar->cursorBackButton()->click();
    EXPECT_DOUBLE_EQ(editor->draft().cursor, 0.0) << "one quarter before the clicked note";
    reads("Cursor at measure 1, beat 1.00", 0.0);

    bar->cursorForwardButton()->click();
    bar->cursorForwardButton()->click();
    bar->rewindButton()->click();
    reads("Cursor at measure 1, beat 1.00", 0.0);
    // The two steps took the draft's cursor to 1.0, and the rewind moved the shown one alone.
    // Stepping from the shown 0 gives 0.5, where the draft's would give 1.5.
    bar->cursorForwardButton()->click();
    EXPECT_DOUBLE_EQ(editor->draft().cursor, 0.5);
    reads("Cursor at measure 1, beat 2.00", 0.5);
}

TEST_F(EditorBarTest, LoopAndRewindFollowTheRegion)
{
    open(4);
    EXPECT_FALSE(bar->loopToggle()->isEnabled());
    // Set directly on the fixture's player, so that the rewind has something to stop. Besides
    // stopping it, the rewind leaves the playhead shown at 0.
    player.playing = true;
    bar->rewindButton()->click();
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(editor->transport().playhead, 0);
    EXPECT_TRUE(editor->transport().showsPlayhead);
}

TEST_F(EditorBarTest, StatusLineNamesTheSelectionOrTheCursor)
{
    open(4);
    // The position's digits keep their places as the cursor moves, in both weights.
    const auto digitsOfOneWidth = [&] {
        // In a font with proportional digits a 1 is usually narrower than an 8, and the text after
        // the position would shift as the cursor moves.
        const QFontMetricsF metrics(bar->statusText()->font());
        return metrics.horizontalAdvance(QStringLiteral("1111"))
               == metrics.horizontalAdvance(QStringLiteral("8888"));
    };
    EXPECT_TRUE(bar->clearButton()->isHidden());
    // A score opens with the cursor at its end: four quarters fill measure 1, so the next entry
    // falls on the first beat of measure 2.
    EXPECT_TRUE(bar->statusText()->text().startsWith(QStringLiteral("Cursor at measure 2, beat 1.00")))
        << bar->statusText()->text().toStdString();
    EXPECT_TRUE(digitsOfOneWidth());
    editor->setSelection({ids[0]});
    EXPECT_EQ(bar->statusText()->text(), QStringLiteral("Editing: E2"));
    editor->setSelection({ids[0], ids[1]});
    EXPECT_EQ(bar->statusText()->text(), QStringLiteral("2 notes selected"));
    EXPECT_TRUE(bar->statusText()->font().bold());
    // Measured again because the selection made the font bold, and digit widths can differ between
    // weights.
    EXPECT_TRUE(digitsOfOneWidth());
    EXPECT_FALSE(bar->clearButton()->isHidden());
    editor->toggleGroup(Tuplet(3, 2));
    bar->clearButton()->click();
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_FALSE(editor->groupRefusal()) << "a cleared selection of several takes its refusal along";

    // One note refused a group: clearing it keeps the refusal, which says why.
    editor->setSelection({ids[0]});
    editor->toggleGroup(Tuplet(3, 2));
    // Asserted before the clear, so that the last check shows a refusal that outlived it.
    ASSERT_TRUE(editor->groupRefusal());
    bar->clearButton()->click();
    EXPECT_TRUE(editor->selection().empty());
    EXPECT_TRUE(editor->groupRefusal());
}

TEST_F(EditorBarTest, PlayButtonTurnsIntoStopWhilePlaying)
{
    open(4);
    EXPECT_EQ(bar->playButton()->text(), QStringLiteral("Play"));
    bar->playButton()->click();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(bar->playButton()->text(), QStringLiteral("Stop"));
    EXPECT_EQ(bar->playButton()->symbol(), "stop.fill");
}

TEST_F(EditorBarTest, DisplaySegmentIsRememberedAndAnnounced)
{
    open(1);
    QSignalSpy chosen(bar.get(), &EditorBar::displayChosen);
    // The segment's signal is emitted by hand in place of a click. Its handlers run during the
    // emit, so the spy can be read on the next line.
    emit bar->displaySegment()->selected(QStringLiteral("both"));
    ASSERT_EQ(chosen.count(), 1);
    // The segment speaks in strings, while the bar's own signal carries the enum value: "both" has
    // to arrive as TranscriptionDisplay::both.
    EXPECT_EQ(chosen.front().front().value<TranscriptionDisplay>(), TranscriptionDisplay::both);
    EXPECT_EQ(bar->displaySegment()->selection(), QVariant(QStringLiteral("both")));
}

TEST_F(EditorBarTest, TempoIsClampedWideAndKeepsTheSignature)
{
    open(2);
    // Tempos are held between 20 and 400 bpm: 10 is raised to 20, 500 is lowered to 400 and 96
    // passes unchanged.
    for (const auto& [written, stored] :
         std::vector<std::pair<double, double>>{{10, 20}, {500, 400}, {96, 96}}) {
        editor->setTempo(written);
        EXPECT_EQ(editor->score().tempo.bpm(), stored);
        EXPECT_EQ(editor->score().tempo.signature(), TimeSignature());
    }
    // The field follows the tempo set on the controller. It shows the last case of the loop, so a
    // change in their order changes this number.
    EXPECT_EQ(bar->tempoField()->bpm(), 96);
}

TEST_F(EditorBarTest, SavedStateFollowsEditsAndSaves)
{
    editor = openNew();
    EXPECT_EQ(editor->savedState(), ScoreEditorController::SavedState::none) << "an empty score";
    // The tap enters a note, which is what takes the score from no state at all to a modified one.
    editor->fretboardTap(3, 3);
    EXPECT_EQ(editor->savedState(), ScoreEditorController::SavedState::modified);
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(editor->savedState(), ScoreEditorController::SavedState::saved);
    editor->fretboardTap(3, 5);
    EXPECT_EQ(editor->savedState(), ScoreEditorController::SavedState::modified);
}

// The bar ends with the file group: sections, lyrics, save and the last failure.
TEST_F(EditorBarTest, FileGroupClosesTheBarAndSaves)
{
    open(2);
    ScoreFileGroup* files = bar->fileGroup();
    ASSERT_NE(files, nullptr);
    // Direct children come in the order they are held by their parent, so the file group has to be
    // the last one added to the bar.
    EXPECT_EQ(bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).back(), files);
    EXPECT_FALSE(files->sectionsButton()->isVisibleTo(files)) << "no section yet";
    EXPECT_EQ(files->exportButton(), nullptr) << "no defaults, no export";
    QSignalSpy lyrics(files, &ScoreFileGroup::lyricsRequested);
    files->lyricsButton()->click();
    EXPECT_EQ(lyrics.count(), 1);

    editor->fretboardTap(3, 5);
    EXPECT_EQ(files->saveButton()->text(), localized("scores.save.pending"));
    files->saveButton()->click();
    EXPECT_FALSE(editor->hasUnsavedChanges());
    EXPECT_EQ(files->saveButton()->text(), localized("scores.save"));
    EXPECT_FALSE(files->errorLine()->isVisibleTo(files));
}

TEST_F(EditorBarTest, SaveIsEnabledForAScoreWithNotesAndForAnEmptiedOne)
{
    open(2);
    // Held across the edits below: the same button changes its state as the score is emptied and
    // saved.
    QAbstractButton* save = bar->fileGroup()->saveButton();
    EXPECT_TRUE(save->isEnabled()) << "a score with notes, saved or not";
    editor->selectAll();
    editor->deleteSelection();
    ASSERT_TRUE(editor->score().isEmpty());
    EXPECT_TRUE(save->isEnabled()) << "the emptied score still has to reach the library";
    save->click();
    // The library's copy, under the same id, is now empty too. Nothing is left to save, so the
    // button goes off.
    EXPECT_TRUE(library().score(editor->score().id())->isEmpty());
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(EditorBarTest, TheSavedStatusTellsThisEditorsOwnFailureOnly)
{
    open(2);
    auto failing = openNew();
    failing->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 0, true); });
    // A file where the document must go cannot be replaced.
    folder.write("Partitions/" + failing->score().id().toString() + ".quorvalen", "x");
    // The reload follows the write, so the library has gone over the folder with that file in
    // place before the save is tried.
    library().reload();
    ASSERT_FALSE(failing->save());
    ASSERT_TRUE(library().errorText().has_value());
    EXPECT_EQ(failing->savedState(), ScoreEditorController::SavedState::failed);
    // Both editors share one library, whose error is set at this point. The state therefore has to
    // come from each editor's own saves and not from the library's error line.
    EXPECT_EQ(editor->savedState(), ScoreEditorController::SavedState::saved) << "another editor's failure";

    // A later success elsewhere clears the library's line, not this editor's failure.
    editor->fretboardTap(3, 5);
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(library().errorText().has_value());
    EXPECT_EQ(failing->savedState(), ScoreEditorController::SavedState::failed);
}

} // namespace
} // namespace qv
