#include "ScoreEditorFixtures.h"

#include "Notation/MusicTermNames.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/CanvasLines.h"
#include "ScoreEditor/DisplayPicker.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/RendererLineGeometry.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScorePanels/SpokenTexts.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/ScoreWindows.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/WindowManager.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/TempoField.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/AllocationCounter.h"
#include "TestSupport/QtTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

using test::makeScore;

class ScoreEditorWindowTest : public test::ScoreEditorTest {
protected:
    ScoreEditorWindow* show(std::unique_ptr<ScoreEditorController> editor,
                            ScoreEditorWindow::Services services = {})
    {
        auto* window = new ScoreEditorWindow(std::move(editor), std::move(services));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1100, 700);
        window->show();
        QApplication::processEvents();
        windows.emplace_back(window);
        return window;
    }

    // A point of the canvas where the line's hit test finds the note.
    static std::optional<QPoint> pointOf(const ScoreEditorCanvas& canvas, const Uuid& id)
    {
        for (const auto& band : canvas.bands()) {
            const auto& line = canvas.lines()[band.line];
            const RendererLineGeometry geometry = band.kind == CanvasLineGeometry::Kind::staff
                                                      ? RendererLineGeometry(line.staff, line.start)
                                                      : RendererLineGeometry(line.tab, line.start);
            for (double y = 0; y < band.rect.height(); y += 2) {
                for (double x = 0; x < band.rect.width(); x += 2) {
                    if (geometry.noteAtPoint({x, y}) == id)
                        return (band.rect.topLeft() + QPointF(x, y)).toPoint();
                }
            }
        }
        return std::nullopt;
    }

    // An id reserved for a new score, as the new-score command reserves it.
    static Uuid reserveNewScoreID()
    {
        WindowManager manager;
        std::optional<QUuid> opened;
        manager.registerGroup(ScoreWindows::editorGroup, [&](const std::optional<QUuid>& value) -> QWidget* {
            opened = value;
            return nullptr;
        });
        ScoreWindows::openNewScore(manager);
        EXPECT_TRUE(opened.has_value());
        return Uuid::parse(opened.value_or(QUuid()).toString(QUuid::WithoutBraces).toStdString())
            .value_or(Uuid());
    }

    std::vector<std::unique_ptr<ScoreEditorWindow>> windows;
};

TEST_F(ScoreEditorWindowTest, ClicksAndKeysSelectAndTheSelectionIsDrawn)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Canvas", 8)));
    ScoreEditorCanvas* canvas = window->canvas();
    ASSERT_FALSE(canvas->bands().empty());
    const Uuid second = window->editor().score().notes[1].id();
    const auto point = pointOf(*canvas, second);
    ASSERT_TRUE(point.has_value());

    const QImage before = canvas->grab().toImage();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, *point);
    EXPECT_EQ(window->editor().selection(), std::set<Uuid>{second});
    EXPECT_NE(canvas->grab().toImage(), before) << "the selected note is drawn otherwise";

    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(window->editor().selection(), std::set<Uuid>{window->editor().score().notes[2].id()});
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(window->editor().score().notes.size(), 7u);
    EXPECT_TRUE(window->editor().hasUnsavedChanges());
}

// Selecting the whole score gives each line the selected notes it draws and no others, so
// that the selection is held once over the lines rather than once a line.
TEST_F(ScoreEditorWindowTest, EachLineHoldsOnlyTheSelectedNotesItDraws)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Selected", 64)));
    window->editor().selectAll();
    QApplication::processEvents();
    const auto& lines = window->canvas()->lines();
    ASSERT_GE(lines.size(), 2u);
    std::size_t held = 0;
    for (const ScoreView::Line& line : lines) {
        std::set<Uuid> own;
        for (const TranscribedNote& note : line.staff.notes)
            own.insert(note.id());
        EXPECT_EQ(line.staff.selectedNoteIDs, own);
        EXPECT_EQ(line.tab.selectedNoteIDs, own);
        held += line.staff.selectedNoteIDs.size();
    }
    EXPECT_EQ(held, window->editor().selection().size());
}

// A window lays its lines out once it shows, at the width it shows at; a long score is laid
// out off the main thread, the canvas empty and telling so until the lines come, and they are
// the lines a layout on the main thread gives.
TEST_F(ScoreEditorWindowTest, ALongScoreIsLaidOutOffTheMainThreadOnceTheWindowShows)
{
    auto* window =
        new ScoreEditorWindow(openStored(makeScore("Long", int(ScoreView::backgroundNotes) + 1000)), {});
    windows.emplace_back(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ScoreEditorCanvas* canvas = window->canvas();
    EXPECT_TRUE(canvas->lines().empty()) << "a window not shown lays nothing out";
    EXPECT_FALSE(canvas->isLayingOut());
    window->resize(1100, 700);
    window->show();
    EXPECT_TRUE(canvas->isLayingOut());
    EXPECT_TRUE(canvas->lines().empty()) << "nothing is laid out on the main thread";
    const int width = canvas->width();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->isLayingOut(); }, test::patientMilliseconds));
    ASSERT_FALSE(canvas->bands().empty());
    QApplication::processEvents();
    EXPECT_EQ(canvas->width(), width)
        << "the scroll bar, there from the start, leaves the width laid out for";

    const ScoreEditorController& editor = window->editor();
    CanvasLines expected;
    ScreenLinesMemo memo;
    expected.layOut(editor.score(), canvas->width() - 2 * ScoreEditorCanvas::margin,
                    static_cast<double>(editor.draft().revision), DrumVisibility::drumsAreVisible(),
                    canvas->display(), &memo);
    ASSERT_EQ(canvas->lines().size(), expected.lines().size());
    for (std::size_t i = 0; i < expected.lines().size(); ++i) {
        EXPECT_EQ(canvas->lines()[i].start, expected.lines()[i].start) << i;
        EXPECT_EQ(canvas->lines()[i].duration, expected.lines()[i].duration) << i;
        EXPECT_EQ(canvas->lines()[i].staff.notes.size(), expected.lines()[i].staff.notes.size()) << i;
    }
}

// Lines that run out of memory as they are laid out, on the main thread (a short score, as the
// window shows) or off it (a long one), tell the user and close the window; the score stays in
// the library and its file as they were, and the next editor lays its lines out.
TEST_F(ScoreEditorWindowTest, LinesWithoutTheMemoryToLayThemOutTellTheUserAndCloseTheWindow)
{
    struct Case {
        int notes;
        bool mainThread;
    };
    for (const Case& c : {Case{int(ScoreView::backgroundNotes) - 500, true},
                          Case{int(ScoreView::backgroundNotes) + 500, false}}) {
        const Score score = makeScore("Huge", c.notes);
        auto* window = new ScoreEditorWindow(openStored(score), {});
        windows.emplace_back(window);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        const std::filesystem::path file = ScoreStore(scores()).fileURL(score.id());
        const std::string bytes = folder.read(file);
        window->resize(1100, 700);
        {
            // Far more than anything but the lines of a score asks for at once; the window's
            // own paint is left to the main thread, before it or once the layout has gone off it.
            const test::AllocationFailure failure(256 * 1024, !c.mainThread);
            window->show();
            if (!c.mainThread) {
                EXPECT_TRUE(QTest::qWaitFor([] { return test::shownTooLargeAlert() != nullptr; },
                                            test::patientMilliseconds));
            }
            EXPECT_GT(failure.refused(), 0) << c.notes;
        }
        QMessageBox* alert = test::shownTooLargeAlert();
        ASSERT_NE(alert, nullptr) << c.notes;
        EXPECT_EQ(alert->text(), localized("scores.open.tooLarge"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, test::patientMilliseconds))
            << c.notes;
        EXPECT_TRUE(window->canvas()->lines().empty());
        delete alert;
        EXPECT_EQ(folder.read(file), bytes);
        ASSERT_NE(library().score(score.id()), nullptr);
        EXPECT_EQ(library().score(score.id())->notes.size(), std::size_t(c.notes));
    }
    ScoreEditorWindow* next = show(openStored(makeScore("Short", 8)));
    EXPECT_FALSE(next->canvas()->lines().empty());
}

// The canvas lies on a plate drawn dark in every appearance; its scroll bar is the paper's.
TEST_F(ScoreEditorWindowTest, TheCanvasScrollBarFollowsTheAppearance)
{
    BrandAppearance::setAdaptive(true);
    ScoreEditorWindow* window = show(openStored(makeScore("Long", 400)));
    QScrollBar* bar = nullptr;
    for (auto* scroll : window->findChildren<QScrollArea*>())
        if (scroll->widget() == window->canvas())
            bar = scroll->verticalScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "a canvas taller than the window";
    const auto meanGray = [bar] {
        const QImage image = bar->grab().toImage();
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        return sum / (image.width() * image.height());
    };
    BrandAppearance::apply(BrandAppearance::Mode::light);
    EXPECT_GT(meanGray(), 150) << "a light bar on light paper";
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    EXPECT_LT(meanGray(), 110);
    BrandAppearance::setAdaptive(false);
}

TEST_F(ScoreEditorWindowTest, ThePlayheadMovesOverThisScoreOnly)
{
    auto editor = openStored(makeScore("Playing", 8));
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.relayout();
    ScorePlayheadClock clock;
    canvas.setPlayheadClock(&clock);
    clock.setPosition(1.25);
    clock.setPlaying(true);
    const QImage idle = canvas.grab().toImage();

    player.playing = true;
    player.playingID = Uuid::random();
    EXPECT_EQ(canvas.grab().toImage(), idle) << "another window's score plays";
    player.playingID = editor->score().id();
    canvas.relayout();
    const QImage playing = canvas.grab().toImage();
    EXPECT_NE(playing, idle);
    clock.setPosition(2.75);
    EXPECT_NE(canvas.grab().toImage(), playing) << "the playhead follows the clock";
}

// Space plays and stops from anywhere in the window, a header button just clicked included;
// a text field being edited takes it as a typed space.
TEST_F(ScoreEditorWindowTest, SpacePlaysFromAnywhereInTheWindowButATextField)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Spaced", 8)));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* display = window->findChild<DisplayPicker*>();
    ASSERT_NE(display, nullptr);
    QTest::mouseClick(display->cells()[1], Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_TRUE(player.playing) << "with " << focused->metaObject()->className() << " focused";
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_FALSE(player.playing);

    // A lyric lane's field, under the first line.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->canvas()->findChild<QLineEdit*>() != nullptr; },
                                test::patientMilliseconds));
    auto* field = window->canvas()->findChild<QLineEdit*>();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("la"));
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(field->text().endsWith(QStringLiteral("la "))) << field->text().toStdString();
}

// A click aimed at a control lands on it whatever the selection: selecting one note, then
// several, then none moves no button of the header rows or the panels. The palette's playing
// keys close up when their hint goes with a selection, which is not asked of them here.
TEST_F(ScoreEditorWindowTest, SelectingNotesMovesNoControl)
{
    const auto isInPalette = [](const QWidget* widget) {
        for (; widget != nullptr; widget = widget->parentWidget())
            if (qobject_cast<const EditorPalette*>(widget) != nullptr)
                return true;
        return false;
    };
    ScoreEditorWindow* window = show(openStored(makeScore("Steady", 8)));
    const auto places = [window, &isInPalette] {
        QApplication::processEvents();
        QApplication::processEvents();
        std::map<const QAbstractButton*, QRect> found;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && !isInPalette(button))
                found[button] = QRect(button->mapTo(button->window(), QPoint()), button->size());
        return found;
    };
    const auto before = places();
    ASSERT_GT(before.size(), 20U);
    const std::vector<Uuid> ids = noteIDs(window->editor());
    for (const std::set<Uuid>& selection :
         {std::set<Uuid>{ids[2]}, std::set<Uuid>{ids[2], ids[3]}, std::set<Uuid>{}}) {
        window->editor().setSelection(selection);
        for (const auto& [button, place] : places()) {
            if (const auto was = before.find(button); was != before.end()) {
                EXPECT_EQ(place, was->second)
                    << button->accessibleName().toStdString() << " with " << selection.size() << " selected";
            }
        }
    }
}

TEST_F(ScoreEditorWindowTest, TheCanvasSpeaksThroughAccessibility)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Spoken", 3)));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(window->canvas());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), localized("a11y.score.label"));
    EXPECT_EQ(element->text(QAccessible::Description), localized("a11y.score.hint"));
    EXPECT_EQ(element->text(QAccessible::Value),
              localizedFormat("scores.cursor", {std::int64_t(1), std::string("4.00")}))
        << "the cursor after the last note of a full measure";

    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::increaseAction(),
                           QAccessibleActionInterface::decreaseAction(), localized("scores.play")}));
    // Stepping from elsewhere in the window gives the score the keyboard.
    QApplication::setActiveWindow(window);
    ASSERT_NE(window->findChild<TempoField*>(), nullptr);
    auto* tempo = window->findChild<TempoField*>()->findChild<QLineEdit*>();
    ASSERT_NE(tempo, nullptr);
    tempo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([tempo] { return tempo->hasFocus(); }));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    const TranscribedNote& last = window->editor().score().notes.back();
    EXPECT_EQ(window->editor().selection(), std::set<Uuid>{last.id()});
    EXPECT_TRUE(window->canvas()->hasFocus());
    // The value reaches the desktop's bus as the element's text.
    QAccessibleTextInterface* text = element->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), element->text(QAccessible::Value));
    // Pitch and octave, written value and measure.
    EXPECT_EQ(element->text(QAccessible::Value),
              SpokenTexts::describePitch(last) + QStringLiteral(", ")
                  + QString::fromStdString(
                      MusicTermNames::durationName(*window->editor().draft().figureOfNote(last.id()), false))
                  + QStringLiteral(", ") + localizedFormat("a11y.timeline.measure", {std::int64_t(1)}));
    EXPECT_TRUE(actions->actionNames().contains(localized("a11y.score.action.up")));

    window->editor().selectAll();
    EXPECT_EQ(element->text(QAccessible::Value), localizedFormat("scores.selected.other", {std::int64_t(3)}));
    actions->doAction(localized("scores.deselect"));
    EXPECT_TRUE(window->editor().selection().empty());

    auto blank = openNew();
    blank->chooseStrings(Tuning::standard());
    EXPECT_EQ(blank->accessibilityValue(), localized("a11y.score.empty"));
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class ScoreEditorWindowInFrench : public ScoreEditorWindowTest {
protected:
    void SetUp() override
    {
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
        ScoreEditorWindowTest::SetUp();
    }
};

TEST_F(ScoreEditorWindowInFrench, TheCursorsBeatTakesTheLanguagesDecimalMark)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Virgule", 3)));
    const QString expected = localizedFormat("scores.cursor", {std::int64_t(1), std::string("4,00")});
    EXPECT_EQ(window->editor().statusLine().text, expected);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(window->canvas());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Value), expected);
}

TEST_F(ScoreEditorWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Closing", 2)));
    std::vector<ScoreEditorWindow::CloseAnswer> answers{ScoreEditorWindow::CloseAnswer::cancel,
                                                        ScoreEditorWindow::CloseAnswer::save};
    int asked = 0;
    window->setCloseQuestion([&](QWidget&) { return answers[static_cast<std::size_t>(asked++)]; });
    const Uuid id = window->editor().score().id();
    EXPECT_TRUE(OpenScoreIDs::shared().contains(id));

    window->close();
    QApplication::processEvents();
    EXPECT_EQ(asked, 0) << "nothing to save: no question";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(OpenScoreIDs::shared().contains(id));

    window = show(openStored(makeScore("Edited", 2)));
    window->setCloseQuestion([&](QWidget&) { return answers[static_cast<std::size_t>(asked++)]; });
    window->editor().selectAll();
    window->editor().deleteSelection();
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible()) << "cancel keeps the window and its draft";
    EXPECT_TRUE(window->editor().hasUnsavedChanges());

    window->close();
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(library().score(window->editor().score().id())->isEmpty()) << "saved before closing";
}

TEST_F(ScoreEditorWindowTest, ANewScoreCountsAsEditedAndTheWindowAnswersTheQuitGuard)
{
    const std::size_t registered = ScoreQuitGuard::shared().editorCount();
    ScoreEditorWindow* window = show(openNew());
    EXPECT_TRUE(OpenScoreIDs::shared().contains(window->editor().score().id()));
    EXPECT_EQ(ScoreQuitGuard::shared().editorCount(), registered + 1);
    EXPECT_EQ(window->windowTitle(), localizedFormat("scores.window.edit", {window->editor().score().title}));
    const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(window);
    ASSERT_TRUE(values.scoreEditingActions.has_value());
    EXPECT_FALSE(values.scoreFileActions->exportScore) << "no export without notes";

    window->close();
    QApplication::processEvents();
    EXPECT_EQ(ScoreQuitGuard::shared().editorCount(), registered);
}

// A saved score deleted from the library takes its window with it, unsaved changes and
// all (the deletion warned of them), without the close question; a score begun in the
// window on a reserved id keeps it, and the user is told that Save adds it again.
TEST_F(ScoreEditorWindowTest, AScoreDeletedUnderTheWindowClosesItUnlessItsIDWasReserved)
{
    ScoreEditorWindow* stored = show(openStored(makeScore("Gone", 2)));
    int asked = 0;
    stored->setCloseQuestion([&](QWidget&) {
        ++asked;
        return ScoreEditorWindow::CloseAnswer::cancel;
    });
    stored->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(2, 3, true); });
    ASSERT_TRUE(library().remove(*library().score(stored->editor().score().id())));
    QApplication::processEvents();
    EXPECT_FALSE(stored->isVisible());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(OpenScoreIDs::shared().contains(stored->editor().score().id()));

    ScoreEditorWindow* begun = show(openNew(reserveNewScoreID()));
    begun->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(2, 3, true); });
    ASSERT_TRUE(begun->editor().save());
    ASSERT_TRUE(library().remove(*library().score(begun->editor().score().id())));
    QApplication::processEvents();
    EXPECT_TRUE(begun->isVisible());
    EXPECT_TRUE(begun->notice()->isVisible());
    EXPECT_EQ(begun->notice()->text(), localized("scores.editor.leftLibrary"));
    ASSERT_TRUE(begun->editor().save());
    EXPECT_FALSE(begun->notice()->isVisible());
}

// What the File menu finds in front: New opens an editor on a reserved new score, Open is
// offered, Import never, and Export only once the score has a note, on the score as it
// stands then.
TEST_F(ScoreEditorWindowTest, TheFileMenuFollowsTheEditedScore)
{
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    WindowManager manager;
    std::vector<std::optional<QUuid>> opened;
    manager.registerGroup(ScoreWindows::editorGroup, [&](const std::optional<QUuid>& value) -> QWidget* {
        opened.push_back(value);
        return nullptr;
    });
    ScoreEditorWindow* window =
        show(openStored(makeScore("Blank", 0)), {&defaults, nullptr, nullptr, &manager, {}});
    const auto values = [&] { return FocusedValuesRegistry::shared().valuesFor(window); };

    ASSERT_TRUE(values().newDocumentAction && values().scoreFileActions);
    EXPECT_EQ(values().newDocumentAction->title, localized("scores.new"));
    EXPECT_TRUE(static_cast<bool>(values().scoreFileActions->open));
    EXPECT_FALSE(static_cast<bool>(values().scoreFileActions->importScore));
    EXPECT_FALSE(static_cast<bool>(values().scoreFileActions->exportScore)) << "no notes, nothing to export";
    EXPECT_FALSE(values().scoreEditingActions->canUndo);

    values().newDocumentAction->perform();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].has_value());
    const auto reserved = Uuid::parse(opened[0]->toString(QUuid::WithoutBraces).toStdString());
    ASSERT_TRUE(reserved.has_value());
    EXPECT_TRUE(ScoreWindows::isPendingNewScore(*reserved));

    window->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(2, 3, true); });
    ASSERT_TRUE(values().scoreFileActions->exportScore) << "the first note enables Export";
    EXPECT_TRUE(values().scoreEditingActions->canUndo);
    values().scoreFileActions->exportScore();
    QApplication::processEvents();
    ScoreExportSheet* sheet = window->findChild<ScoreExportSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(window->findChild<ScoreFileGroup*>()->exportButton()->sheet(), sheet);
    sheet->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<ScoreExportSheet*>(), nullptr) << "cancel closes the sheet";
}

// The sections window reaches an open editor through the shared channel: the entry
// follows the draft and its cursor, changes sent back land in the draft's history, and
// closing the window takes the entry away.
TEST_F(ScoreEditorWindowTest, TheEditorOffersItsSectionsWhileOpen)
{
    ScoreEditorWindow* window = show(openStored(makeScore("Form", 8)));
    ScoreEditorController& editor = window->editor();
    const Uuid id = editor.score().id();
    ScoreSectionsChannel& channel = ScoreSectionsChannel::shared();
    ASSERT_NE(channel.editor(id), nullptr);
    EXPECT_EQ(channel.editor(id)->cursorMeasure, 3) << "the cursor opens after the two measures";

    const double inSecondMeasure = editor.score().tempo.secondsPerMeasure() * 1.5;
    editor.applyDraftEdit([&](ScoreDraft& draft) { draft.placeCursor(inSecondMeasure); });
    EXPECT_EQ(channel.editor(id)->cursorMeasure, 2) << "a cursor move alone republishes";
    editor.placeCursor(0.2);
    EXPECT_EQ(channel.editor(id)->cursorMeasure, 1) << "so does a click into the notation";

    ScoreSections sections;
    ASSERT_TRUE(sections.addSection(1, "A"));
    const auto apply = channel.editor(id)->apply;
    apply(sections);
    EXPECT_EQ(editor.score().sections, sections);
    EXPECT_EQ(channel.editor(id)->score.sections, sections);
    EXPECT_TRUE(editor.draft().canUndo());
    EXPECT_TRUE(channel.editor(id)->canUndo);
    EXPECT_TRUE(editor.hasUnsavedChanges());

    // The sections window's undo is the editor's.
    const auto undo = channel.editor(id)->undo;
    undo();
    EXPECT_TRUE(editor.score().sections.isEmpty());
    EXPECT_TRUE(channel.editor(id)->score.sections.isEmpty());
    EXPECT_EQ(channel.editor(id)->canUndo, editor.draft().canUndo());
    window->setCloseQuestion([](QWidget&) { return ScoreEditorWindow::CloseAnswer::discard; });
    windows.clear();
    EXPECT_EQ(channel.editor(id), nullptr);
}

// A new score deleted under its editor and taken again by another score is saved back under
// a new id: the entry moves with it, and none is left behind that would reach a closed editor.
TEST_F(ScoreEditorWindowTest, TheSectionsEntryMovesWithANewID)
{
    ScoreEditorWindow* window = show(openNew(reserveNewScoreID()));
    window->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(2, 3, true); });
    window->editor().rename(QStringLiteral("Moved"));
    ASSERT_TRUE(window->editor().save());
    const Uuid old = window->editor().score().id();
    ASSERT_TRUE(library().remove(*library().score(old)));
    QApplication::processEvents();
    ASSERT_TRUE(library().save(Score(old, static_cast<const ScoreContent&>(makeScore("Newcomer", 1)))));
    ASSERT_TRUE(window->editor().save());
    const Uuid moved = window->editor().score().id();
    ASSERT_NE(moved, old);

    ScoreSectionsChannel& channel = ScoreSectionsChannel::shared();
    EXPECT_EQ(channel.editor(old), nullptr);
    ASSERT_NE(channel.editor(moved), nullptr);
    EXPECT_EQ(channel.editor(moved)->score.title, "Moved");
    windows.clear();
    EXPECT_EQ(channel.editor(moved), nullptr);
}

} // namespace
} // namespace qv
