/*
 * Drives a real score editor window under GoogleTest and checks where its tool panels float or
 * dock, which window has the keyboard, and how settings, panels and the score keep in step. The
 * fixture saves a score to a library and opens an editor on that saved copy, with one settings
 * store that outlives the window; destroying the window and opening another therefore shows what
 * was remembered. Tests act through toggles, menu entries, mouse events or the store itself, then
 * read back widgets, settings and the undo history. Much of the work arrives through posted
 * events, so tests process events or wait before they check geometry, focus or deletion.
 */
#include "ScoreEditorFixtures.h"

#include "Notation/DrumVisibilitySetting.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/EditorWindowParts.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/GridPanelHost.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreEditor/ScoreToolSettings.h"
#include "ScoreEditor/ToolPanelHeader.h"
#include "ScoreEditor/ToolPanelHost.h"
#include "ScoreEditor/ToolsHeader.h"
#include "ScorePanels/HarmonicGridSheet.h"
#include "ScorePanels/LyricsSheet.h"
#include "ScorePanels/NotationPalette.h"
#include "ScorePickers/DrumToggle.h"
#include "ScorePickers/ScoreToolOwner.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "ScoreWidgets/PaletteKey.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "ScoreWidgets/PaletteRubrics.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Look/EditorBackdropCheck.h"
#include "TestSupport/QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// Holds what an editor window needs for as long as it lives: the settings store, the score it
// opens and the window itself. Nothing is shown until a test calls show(), so a test can change
// settings or the score first.
class ToolPanelHostTest : public test::ScoreEditorTest {
protected:
    // The base set-up has to run first, because the folder and the library used here are inherited
    // from it. The score is saved because show() reads it back from the library by its id.
    void SetUp() override
    {
        test::ScoreEditorTest::SetUp();
        // The settings are kept in a file inside the fixture's folder.
        defaults =
            std::make_unique<DefaultsStore>(QString::fromStdString((folder / "defaults.json").string()));
        // An assertion, not an expectation: show() dereferences the library's answer for this id,
        // so going on without the saved score would make no sense.
        ASSERT_TRUE(library().save(score));
    }

    // Opens the library's copy of the score, not the member: a test that changes the member must
    // save it again before calling this. The returned pointer is owned by the fixture and dangles
    // after window.reset() or another show().
    ScoreEditorWindow* show(std::function<QWidget*(ScoreEditorController&, QWidget*)> backTrack = {})
    {
        ScoreEditorWindow::Services services;
        // The window gets a bare pointer to the store, so the store must outlive it.
        services.defaults = defaults.get();
        services.backTrack = std::move(backTrack);
        // The assignment builds the new window before it destroys the old one. Tests that reopen
        // the editor call window.reset() first, so that two editors never overlap.
        window = std::make_unique<ScoreEditorWindow>(open(*library().score(score.id())), services);
        // The unique_ptr owns the window. With delete-on-close set, a close would delete it too
        // and leave the pointer to free it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1100, 700);
        window->show();
        // Delivers the pending show, resize and layout events, so callers get a window that is
        // already laid out.
        QApplication::processEvents();
        return window.get();
    }

    // Finds entries of the palette's menu by their localized title and performs those that have an
    // action. A title that matches nothing passes silently, so the expectations after the call
    // have to prove that something happened.
    void choose(const char* titleKey)
    {
        // The items are asked for afresh at each call, since a choice can change the menu's check
        // marks.
        for (const ToolPanelHeader::Item& item : window->palettes()->header()->items())
            if (item.title == localized(titleKey) && item.perform)
                item.perform();
        QApplication::processEvents();
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // goes while the store it points to still exists.
    std::unique_ptr<DefaultsStore> defaults;
    Score score = makeScore("Panels", 4);
    std::unique_ptr<ScoreEditorWindow> window;
};

TEST_F(ToolPanelHostTest, TheEditorLiesOnTheEditorBackdrop)
{
    ScoreEditorWindow* shown = show();
    test::expectEditorBackdrop(*shown);
}

TEST_F(ToolPanelHostTest, PaletteFloatsByDefaultAndDocksThroughItsMenu)
{
    ToolPanelHost& host = *show()->palettes();
    EXPECT_TRUE(host.floatingPanel()->isVisible());
    // isHidden() asks about the card itself, while isVisible() is also false when a parent is
    // hidden. A true here means that the card was put away, not that its window is missing.
    EXPECT_TRUE(host.dockedCard()->isHidden());

    choose("scores.tools.menu.docked");
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::paletteDockedKey), true);
    EXPECT_FALSE(host.floatingPanel()->isVisible());
    EXPECT_TRUE(host.dockedCard()->isVisible());
    // Read after docking, because the list is a snapshot with the check marks of the moment.
    const auto items = host.header()->items();
    // The catalog's size plus 6 fixed entries: a catalog of 8 rubrics would give 14. The assertion
    // also protects the two index reads below.
    ASSERT_EQ(items.size(), 2u + 2 + PaletteRubrics::catalog().size() + 2) << "placement, then the rubrics";
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked);

    choose("scores.tools.menu.floating");
    EXPECT_TRUE(host.floatingPanel()->isVisible());
    EXPECT_TRUE(host.dockedCard()->isHidden());
}

TEST_F(ToolPanelHostTest, ClosingTheFloatingPanelTurnsThePaletteOff)
{
    ToolPanelHost& host = *show()->palettes();
    // Goes through the user's way of closing, which writes the setting; close() further down must
    // not.
    host.floatingPanel()->closedByUser();
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsPaletteKey), false);
    EXPECT_FALSE(host.floatingPanel()->isVisible());
    EXPECT_TRUE(host.dockedCard()->isHidden());
    // A close by the application (quitting) leaves the setting alone.
    host.setShown(true);
    // The setting was false a few lines up. Finding it true afterwards needs both parts to hold:
    // setShown(true) stored it and close() left it alone.
    host.floatingPanel()->close();
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsPaletteKey), true);
}

TEST_F(ToolPanelHostTest, FloatingFramesComeBackFittedToTheirSizing)
{
    // The palette hugs its content wherever it was left; the neck keeps its width and the
    // shape of its default size. Folded, the rubrics fit the test screen: taller content is
    // bounded by the window on the first opening and by the screen afterwards.
    PaletteRubrics::collapseAll(*defaults);
    ToolPanelHost* palette = show()->palettes();
    // Copied by value, because the panel it comes from is destroyed before the comparison at the
    // end.
    const QSize hugging = palette->floatingPanel()->size();
    // Equal minimum and maximum sizes are how Qt pins a widget to one size.
    EXPECT_EQ(palette->floatingPanel()->minimumSize(), palette->floatingPanel()->maximumSize())
        << "not resizable";
    // Keeps the size and moves the panel, so the position is the one thing the reopened palette
    // has to remember here.
    palette->floatingPanel()->setGeometry(QRect(QPoint(300, 40), hugging));
    FloatingToolPanel* neck = window->fretboards()->floatingPanel();
    // Asks for a height far from the neck's shape, to see it corrected.
    neck->setGeometry(50, 300, 700, 500);
    QApplication::processEvents();
    // The width stays and the height follows from it: in the 1100 by 240 shape also used by the
    // zoom test, 700 * 240 / 1100 = 152.7, which rounds to 153.
    EXPECT_EQ(neck->size(), QSize(700, 153));
    // The frame must already be stored while the window is open. Without this check, a failure
    // after reopening could come from saving as well as from restoring.
    ASSERT_TRUE(defaults->text("Quorvalen.scores.palette"));
    window.reset();

    show();
    QApplication::processEvents();
    EXPECT_EQ(window->palettes()->floatingPanel()->size(), hugging);
    EXPECT_EQ(window->palettes()->floatingPanel()->geometry().topLeft(), QPoint(300, 40));
    EXPECT_EQ(window->fretboards()->floatingPanel()->size(), QSize(700, 153));
}

TEST_F(ToolPanelHostTest, AFirstFloatingPaletteOpensInsideTheWindowsLeadingEdge)
{
    ScoreEditorWindow* shown = show();
    shown->move(100, 80);
    QApplication::processEvents();
    ToolPanelHost& host = *shown->palettes();
    // Off and on again after the move, so that the panel is placed against the window's new frame.
    host.setShown(false);
    host.setShown(true);
    QApplication::processEvents();
    const QRect owner = shown->frameGeometry();
    // 60 below the owner's top, unless the panel would then pass the screen's bottom.
    const QRect area = shown->screen()->availableGeometry();
    // The frame's height counts, title bar included where there is one, since the whole frame has
    // to stay above the screen's bottom.
    const int height = host.floatingPanel()->frameGeometry().height();
    // With the owner's frame at (100, 80) on a screen from 0 to 800, a panel 500 high lands at
    // (112, 140), as min(140, 300) is 140. One 700 high is lifted to min(140, 100) = 100.
    EXPECT_EQ(host.floatingPanel()->pos(),
              QPoint(owner.left() + 12, std::min(owner.top() + 60, area.top() + area.height() - height)));
}

TEST_F(ToolPanelHostTest, FirstPanelsGoWithTheirWindowWhileItSettlesAndStayOnScreen)
{
    ScoreEditorWindow* shown = show();
    // The window reaches its remembered frame, or the window system's place, after its
    // panels showed.
    shown->move(140, 30);
    QApplication::processEvents();
    // Taken after the move: the panels were already showing, so the expected places below hold
    // only if they followed the window.
    const QRectF owner(shown->frameGeometry());
    const QRect area = shown->screen()->availableGeometry();
    const struct {
        const char* what;
        ToolPanelHost* host;
        PanelPlacement::Placement placement;
    } cases[] = {
        {"the palette inside the window's leading edge", shown->palettes(),
         PanelPlacement::Placement::leading},
        // Wider than a small screen: it shrinks to the screen, keeping its shape.
        {"the neck centred under the window", shown->fretboards(), PanelPlacement::Placement::bottom},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        FloatingToolPanel* panel = each.host->floatingPanel();
        ASSERT_TRUE(panel->isVisible());
        // The expected place comes from PanelPlacement itself, so this checks that the hosts apply
        // it to the moved window, not the arithmetic inside it. The leading-edge numbers are
        // spelled out in the test before this one.
        const auto expected = PanelPlacement::origin(each.placement, owner,
                                                     QSizeF(panel->frameGeometry().size()), QRectF(area));
        // The placement may come back empty, and the next line dereferences it.
        ASSERT_TRUE(expected);
        EXPECT_EQ(panel->pos(), expected->toPoint());
        EXPECT_TRUE(area.contains(panel->frameGeometry()));
    }
}

TEST_F(ToolPanelHostTest, FloatingPanelsShowAndGrowInsideTheScreen)
{
    ScoreEditorWindow* shown = show();
    FloatingToolPanel* panel = shown->palettes()->floatingPanel();
    const QRect area = panel->screen()->availableGeometry();
    // Shown where it does not fit, as a frame kept on a taller screen comes back.
    panel->hide();
    // Leaves the lower half below the screen: on an area ending at 799, a panel 400 high starts at
    // 599 and would end at 998. It is moved while hidden, so showing it is what has to bring it
    // back.
    panel->move(area.left() + 20, area.bottom() - panel->height() / 2);
    panel->show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(panel->frameGeometry())) << panel->frameGeometry().y();
    // Its content grows while its bottom sits on the screen's: it moves up.
    panel->move(panel->x(), area.bottom() + 1 - panel->frameGeometry().height());
    // The palette's size is pinned, so a plain resize would be held back by its maximum. From the
    // position above, 40 more rows would end 40 below the screen unless the panel moves up.
    panel->setFixedHeight(panel->height() + 40);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(panel->frameGeometry())) << panel->frameGeometry().y();
}

TEST_F(ToolPanelHostTest, FloatingPanelsStayAboveWhileTheirEditorIsActive)
{
    ScoreEditorWindow* shown = show();
    // Activation is settled by the window system and arrives later, so the request is followed by
    // a wait. The result is false on a timeout, which the callers assert on.
    const auto activate = [](QWidget& window) {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };
    FloatingToolPanel* palette = shown->palettes()->floatingPanel();
    FloatingToolPanel* neck = shown->fretboards()->floatingPanel();
    ASSERT_TRUE(activate(*shown));
    EXPECT_TRUE(palette->staysAbove());
    EXPECT_TRUE(neck->staysAbove());
    // The grid's text takes the keyboard, and so its panel becomes the active window.
    shown->toolsHeader()->gridToggle()->click();
    QPlainTextEdit* text = shown->gridPanel()->sheet()->editor();
    // A text edit receives its mouse events through its viewport, so the press goes there and not
    // to the edit itself.
    QTest::mousePress(text->viewport(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == shown->gridPanel()->panel()->windowHandle(); }));
    EXPECT_TRUE(neck->staysAbove()) << "a panel of the same editor keeps its siblings above";
    // A plain window of the same application: the application stays active while the editor does
    // not, which separates this case from the one below.
    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(activate(elsewhere));
    EXPECT_FALSE(palette->staysAbove());
    EXPECT_FALSE(neck->staysAbove());

    // Another application in front: every panel leaves the screen and comes back with this one.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_FALSE(neck->isVisible());
    EXPECT_TRUE(palette->isWanted()) << "its tool stays on";
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(neck->isVisible());
}

TEST_F(ToolPanelHostTest, AClickOnAFretOrAPaletteKeyLeavesTheKeyboardWithTheEditor)
{
    ScoreEditorWindow* shown = show();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == shown->windowHandle(); }));
    FloatingToolPanel* palette = shown->palettes()->floatingPanel();
    FloatingToolPanel* neck = shown->fretboards()->floatingPanel();
    for (FloatingToolPanel* panel : {palette, neck}) {
        ASSERT_TRUE(panel->isVisible());
        // What keeps a window manager from making the panel the active window on a click.
        EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // Two separate conditions: the flag is what the window system sees, and takesKeyboard() is
        // the panel's own state. Both are checked again after the typing below.
        EXPECT_FALSE(panel->takesKeyboard());
    }
    // The editor's shortcuts (Ctrl+Z among them) act on the active window's values.
    const auto undoInActiveWindow = [] {
        // The active window is looked up at the moment of the call. Had a panel become active, its
        // values would be looked up instead of the editor's.
        const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(QApplication::activeWindow());
        // Inside a lambda, a failed assertion leaves the lambda and not the test. It still keeps
        // the next line from dereferencing an empty optional.
        ASSERT_TRUE(values.scoreEditingActions.has_value());
        values.scoreEditingActions->undo();
    };

    auto* fretboard = neck->findChild<FretboardEntry*>();
    ASSERT_NE(fretboard, nullptr);
    // The baseline for the whole test: entering a note must give one more, and undoing it must
    // come back to this number, both here and after the chords at the end.
    const std::size_t notes = shown->editor().score().notes.size();
    QTest::mouseClick(fretboard, Qt::LeftButton, Qt::NoModifier, fretboard->centreOf(1, 3).toPoint());
    ASSERT_EQ(shown->editor().score().notes.size(), notes + 1) << "the fret entered a note";
    neck->activateWindow(); // as a window manager may try on a click
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), shown->windowHandle());
    EXPECT_FALSE(neck->takesKeyboard());
    undoInActiveWindow();
    EXPECT_EQ(shown->editor().score().notes.size(), notes) << "Ctrl+Z right after the click undoes it";

    const QList<PaletteKey*> keys = palette->findChildren<PaletteKey*>();
    ASSERT_FALSE(keys.empty());
    // Which key comes first does not matter, as the checks are about the keyboard alone.
    QTest::mouseClick(keys.front(), Qt::LeftButton);
    palette->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), shown->windowHandle());
    EXPECT_FALSE(palette->takesKeyboard());

    // Only a control that reads typing takes the keyboard, and gives it back afterwards.
    auto* field = new QLineEdit(palette);
    // A child added to a parent that is already visible stays hidden until it is shown.
    field->show();
    QTest::mousePress(field, Qt::LeftButton);
    // Checked before any wait: the panel has to accept the keyboard as part of the press, since
    // the window system can hand over the focus only after that.
    EXPECT_TRUE(palette->takesKeyboard());
    // A tool window counts as active with its editor: the focus window tells which one is.
    const auto focusGoesTo = [](const QWidget& window) {
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    };
    ASSERT_TRUE(focusGoesTo(*palette));
    EXPECT_TRUE(palette->takesKeyboard()) << "it keeps the keyboard while its own field is typed in";
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    // Giving the keyboard back is tied to the editor becoming active, so the panel must refuse
    // focus again from here on.
    shown->activateWindow();
    ASSERT_TRUE(focusGoesTo(*shown));
    EXPECT_FALSE(palette->takesKeyboard());
    EXPECT_TRUE(palette->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // After typing chords in the grid's panel, a fret gives the keyboard back to the editor:
    // Ctrl+Z then undoes the note, not the typing.
    shown->toolsHeader()->gridToggle()->click();
    QPlainTextEdit* chords = shown->gridPanel()->sheet()->editor();
    QTest::mousePress(chords->viewport(), Qt::LeftButton);
    ASSERT_TRUE(focusGoesTo(*shown->gridPanel()->panel()));
    QTest::keyClicks(chords, QStringLiteral("| Am "));
    // The fretboard is clicked while the grid's panel has the focus, so this time the click must
    // move the focus and not merely leave it where it was.
    QTest::mouseClick(fretboard, Qt::LeftButton, Qt::NoModifier, fretboard->centreOf(2, 5).toPoint());
    ASSERT_EQ(shown->editor().score().notes.size(), notes + 1);
    // Has to come before the undo, which acts on whichever window is active at that moment.
    ASSERT_TRUE(focusGoesTo(*shown));
    undoInActiveWindow();
    EXPECT_EQ(shown->editor().score().notes.size(), notes);
    EXPECT_EQ(chords->toPlainText(), QStringLiteral("| Am ")) << "the typing stays";
}

TEST_F(ToolPanelHostTest, AModalSheetOfTheEditorComesAboveItsFloatingPanels)
{
    ScoreEditorWindow* shown = show();
    FloatingToolPanel* palette = shown->palettes()->floatingPanel();
    FloatingToolPanel* neck = shown->fretboards()->floatingPanel();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    ASSERT_TRUE(palette->staysAbove());
    // Kept above, the panels would cover the sheet, which the window manager stacks only
    // above the editor, while its modality keeps their clicks from them anyway.
    EditorSheets::openLyrics(shown->editor(), shown);
    auto* sheet = shown->findChild<LyricsSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == sheet->windowHandle(); }));
    EXPECT_FALSE(palette->staysAbove());
    EXPECT_FALSE(neck->staysAbove());
    // Answered, the sheet gives the editor back its panels above.
    sheet->reject();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    EXPECT_TRUE(palette->staysAbove());
    EXPECT_TRUE(neck->staysAbove());
}

// The panel's header, then the neck's 178 points padded 10 above and below inside the card's
// outline, whatever the tuning: a larger neck scrolls to its lowest strings at its own spacing.
TEST_F(ToolPanelHostTest, TheDockedNeckKeepsItsHeightAndScrollsToTheLowStringsOfALargerTuning)
{
    // Stored before the window is made, so the neck starts docked and no menu choice is needed.
    defaults->setBoolean(ScoreToolSettings::fretboardDockedKey, true);
    ScoreEditorWindow* shown = show();
    QFrame* card = shown->fretboards()->dockedCard();
    auto* entry = card->findChild<FretboardEntry*>();
    ASSERT_NE(entry, nullptr);
    auto* scroll = card->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const Tuning& tuning : {Tuning::standard(), Tuning::sixString(), Tuning::fiveString()}) {
        SCOPED_TRACE(tuning.strings.size());
        shown->editor().chooseTuning(tuning);
        QApplication::processEvents();
        // 34 for the header, 178 for the neck, 10 + 10 of padding and 1 + 1 of outline make 234
        // for all three tunings.
        EXPECT_EQ(card->height(), 34 + 178 + 20 + 2);
        EXPECT_DOUBLE_EQ(entry->zoom(), 1);
        // The computed height can be fractional. Rounding it up keeps the last part of a row from
        // being cut off.
        EXPECT_EQ(entry->height(), static_cast<int>(std::ceil(FretboardEntry::heightFor(
                                       static_cast<std::int64_t>(tuning.strings.size())))));
        // More than four strings must leave something to scroll, and four or fewer must fit
        // without a scroll range.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, tuning.strings.size() > 4);
    }
}

// Floating, the neck zooms to its panel's body by min(height / 206, width / 1100), and the
// body pads it with 14 points zoomed on every side.
TEST_F(ToolPanelHostTest, TheFloatingNeckZoomsWithItsPanel)
{
    ScoreEditorWindow* shown = show();
    FloatingToolPanel* panel = shown->fretboards()->floatingPanel();
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    auto* entry = panel->findChild<FretboardEntry*>();
    ASSERT_NE(entry, nullptr);
    // The body is reached by going up exactly three parents from the neck. A wrapper added or
    // removed between them would make the test measure another widget.
    QWidget* body = entry->parentWidget()->parentWidget()->parentWidget();
    for (const QSize size : {QSize(1100, 240), QSize(700, 153)}) {
        SCOPED_TRACE(size.width());
        panel->resize(size);
        QApplication::processEvents();
        // The tighter side decides. A body of 1100 by 206 gives 1 and a padding of 14; one of 700
        // by 119 gives min(0.578, 0.636) = 0.578, and 14 * 0.578 = 8.09 rounds to 8.
        const double zoom = std::min(body->height() / 206.0, body->width() / 1100.0);
        EXPECT_DOUBLE_EQ(entry->zoom(), zoom);
        // The fret width is in unzoomed units, so it must be the same at both sizes; the zoom
        // alone makes the neck smaller.
        EXPECT_DOUBLE_EQ(entry->fretWidth(), 42.75);
        const int padding = static_cast<int>(std::lround(14 * zoom));
        EXPECT_EQ(body->layout()->contentsMargins(), QMargins(padding, padding, padding, padding));
    }
}

TEST_F(ToolPanelHostTest, OnlyTheEditorBroughtForwardLastShowsItsFloatingPanels)
{
    ScoreEditorWindow* first = show();
    QApplication::processEvents();
    ASSERT_TRUE(first->palettes()->floatingPanel()->isVisible());
    ScoreEditorWindow::Services services;
    services.defaults = defaults.get();
    // Made here and not through show(), which would destroy the first editor that has to stay open
    // beside it.
    ScoreEditorWindow second(open(*library().score(score.id())), services);
    // This window lives on the stack, so closing it must never delete it.
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    second.show();
    QApplication::processEvents();
    EXPECT_FALSE(first->palettes()->floatingPanel()->isVisible());
    EXPECT_TRUE(second.palettes()->floatingPanel()->isVisible());
    // A random id that belongs to neither editor, so both have to see themselves as no longer the
    // owner.
    ScoreToolOwner::shared().claim(QUuid::createUuid());
    EXPECT_FALSE(second.palettes()->floatingPanel()->isVisible()) << "a third owner hides both";
    second.hide();
}

TEST_F(ToolPanelHostTest, DockedPaletteIsRestoredDocked)
{
    defaults->setBoolean(ScoreToolSettings::paletteDockedKey, true);
    ToolPanelHost& host = *show()->palettes();
    EXPECT_TRUE(host.dockedCard()->isVisible());
    EXPECT_FALSE(host.floatingPanel()->isVisible());
    // Docked stays set while the palette is switched off, so the reopened editor must obey both
    // settings.
    defaults->setBoolean(ScoreToolSettings::showsPaletteKey, false);
    window.reset();
    // A new reference is needed, since the first host was destroyed with its window.
    ToolPanelHost& hidden = *show()->palettes();
    // Being off wins over being docked: neither form of the palette may show.
    EXPECT_TRUE(hidden.dockedCard()->isHidden());
    EXPECT_FALSE(hidden.floatingPanel()->isVisible());
}

TEST_F(ToolPanelHostTest, HeaderTogglesTurnPanelsOffAndOn)
{
    ScoreEditorWindow& shown = *show();
    auto* header = shown.findChild<ToolsHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->title()->text().startsWith(QStringLiteral("Panels")));
    EXPECT_TRUE(header->paletteToggle()->isOn());
    header->fretboardToggle()->click();
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsFretboardKey), false);
    EXPECT_FALSE(header->fretboardToggle()->isOn());
    EXPECT_FALSE(shown.fretboards()->floatingPanel()->isVisible());
    header->fretboardToggle()->click();
    EXPECT_TRUE(shown.fretboards()->floatingPanel()->isVisible());

    // Closing the floating palette turns its toggle off.
    shown.palettes()->floatingPanel()->closedByUser();
    // The toggle was not clicked, so it has to follow the setting that the panel's close changed.
    EXPECT_FALSE(header->paletteToggle()->isOn());
    EXPECT_EQ(header->savedStatus()->text(), localized("scores.status.saved"));

    // The grid and lyrics titles count what the score holds.
    EXPECT_EQ(header->gridToggle()->text(), localized("scores.grid"));
    std::vector<ChordEntry> chords;
    // One chord in each of 12 measures, so the count is 12 whether chords or measures are counted.
    for (std::int64_t measure = 1; measure <= 12; ++measure)
        chords.emplace_back(Uuid::random(), measure, 1, "A7");
    shown.editor().commitGrid(HarmonicGrid(chords));
    EXPECT_EQ(header->gridToggle()->text(), localized("scores.grid") + QStringLiteral(" 12"));
    EXPECT_EQ(header->lyricsToggle()->text(), localized("scores.lyrics"));
}

TEST_F(ToolPanelHostTest, PaletteMenuShowsHidesAndClosesRubrics)
{
    ScoreEditorWindow& shown = *show();
    auto* palette = shown.findChild<EditorPalette*>();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->durationSection()->isOpen());
    const auto items = shown.palettes()->header()->items();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ToolMenuItem& item) {
        return item.kind == ToolMenuItem::Kind::section
               && item.title == localized("scores.palette.menu.rubrics");
    }));
    choose("scores.palette.duration");
    // The title key of the rubric is also the stem of its setting, with ".hidden" added.
    EXPECT_EQ(defaults->boolean("scores.palette.duration.hidden"), true);
    EXPECT_TRUE(palette->durationSection()->isHidden());
    // The same entry chosen again reverses the first choice, so it works as a switch.
    choose("scores.palette.duration");
    EXPECT_FALSE(palette->durationSection()->isHidden());

    choose("scores.palette.menu.collapseAll");
    EXPECT_FALSE(palette->durationSection()->isOpen());
    EXPECT_FALSE(palette->playSection()->isOpen());
    // The lines above ask two widgets, while this loop asks the store about the whole catalog.
    // Both have to agree, or the rubrics would be open again in the next window.
    for (const PaletteRubrics::Entry& rubric : PaletteRubrics::catalog())
        EXPECT_FALSE(PaletteRubrics::isOpen(*defaults, rubric.id)) << rubric.id;
}

TEST_F(ToolPanelHostTest, MarksPaletteSetsTheMarksOfTheTargetMeasures)
{
    // Opened in the settings before the window is built, so the rubric's keys are there to press.
    PaletteRubrics::setOpen(*defaults, "repeats", true);
    ScoreEditorWindow& shown = *show();
    auto* marks = shown.findChild<EditorMarksPalette*>();
    ASSERT_NE(marks, nullptr);
    const std::vector<QAbstractButton*> keys = marks->palette()->keys();
    ASSERT_FALSE(keys.empty());
    // Kept for comparing addresses only. The key press replaces the palette, so this pointer must
    // not be dereferenced afterwards.
    const NotationPalette* before = marks->palette();
    const auto steps = shown.editor().draft().history.size();
    keys.front()->click();
    EXPECT_NE(shown.editor().score().marks, ScoreMarks());
    // One press must add exactly one undo step, however many measures it marks.
    EXPECT_EQ(shown.editor().draft().history.size(), steps + 1);
    EXPECT_NE(marks->palette(), before) << "the keys show the new marks";

    // A header press folds its rubric in place: the palette stays, and the keyboard with it.
    const QPointer<QAbstractButton> header =
        marks->palette()->rubricHeader(NotationPaletteKeys::Rubric::repeats);
    header->click();
    // Widgets given to deleteLater() die only when this event is delivered. Forcing it now makes
    // the QPointer check below meaningful: a header that was being replaced would be null by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(header.isNull());
    EXPECT_FALSE(PaletteRubrics::isOpen(*defaults, "repeats"));
    // The new keys are on screen at once, so the rubric rolls up as it does under a click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marks->palette()->keys().front()->isVisibleTo(marks); }));
}

// A key pressed at the foot of a scrolled palette leaves the column where it was: the new
// keys stand where the old ones stood, and a key pressed from the keyboard keeps the focus.
TEST_F(ToolPanelHostTest, AMarksKeyPressedLowInTheScrolledPaletteStaysUnderThePointer)
{
    for (const char* rubric : {"duration", "play", "repeats", "endings", "jumps", "rehearsal"})
        PaletteRubrics::setOpen(*defaults, rubric, true);
    // Declared before the panel so that it is destroyed after it, since the column built below
    // works on this editor.
    auto editor = open(*library().score(score.id()));
    QWidget panel;
    // Much shorter than six open rubrics, so that the column has to scroll.
    panel.resize(230, 400);
    auto* column =
        qobject_cast<QScrollArea*>(EditorWindowParts::paletteColumn(*editor, defaults.get(), &panel));
    ASSERT_NE(column, nullptr);
    column->resize(panel.size());
    panel.show();
    auto* marks = column->findChild<EditorMarksPalette*>();
    ASSERT_NE(marks, nullptr);
    QScrollBar& bar = *column->verticalScrollBar();
    // The column takes the open rubrics' height once they are laid out.
    for (int wait = 0; wait < 50 && bar.maximum() < 300; ++wait)
        QTest::qWait(20);
    // The loop above stops at a range of 300 or after 50 waits of 20 ms, about one second. Any
    // range above zero is enough from here on.
    ASSERT_GT(bar.maximum(), 0) << "the open palette is taller than its panel";
    bar.setValue(bar.maximum());
    const int scrolled = bar.value();
    // The press replaces the key widgets, so the key is followed by its accessible name and not by
    // its pointer.
    const QString name = marks->palette()->keys().back()->accessibleName();
    QAbstractButton* before = marks->palette()->key(name);
    // Measured against the marks palette, which stays, and not against the inner palette, which is
    // replaced.
    const QPoint place = before->mapTo(marks, QPoint(0, 0));
    before->setFocus();
    // Space presses a focused button, so this takes the keyboard's way and the focus has something
    // to lose.
    QTest::keyClick(before, Qt::Key_Space);
    QApplication::processEvents();
    // Event passes on both sides of the deletion: the first lets the new keys be laid out, then
    // the old ones go, and the last settles whatever their removal changed in layout and focus.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_NE(marks->palette()->key(name), before) << "the keys show the new marks";
    QAbstractButton* after = marks->palette()->key(name);
    EXPECT_EQ(bar.value(), scrolled);
    EXPECT_EQ(after->mapTo(marks, QPoint(0, 0)), place);
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(ToolPanelHostTest, GridToggleFloatsTheGridSheetAndItsSaveIsOneUndoStep)
{
    ScoreEditorWindow& shown = *show();
    ToolsHeader& header = *shown.toolsHeader();
    GridPanelHost& grid = *shown.gridPanel();
    EXPECT_FALSE(header.gridToggle()->isOn()) << "off by default";
    EXPECT_FALSE(grid.panel()->isVisible());
    header.gridToggle()->click();
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsGridKey), true);
    EXPECT_TRUE(header.gridToggle()->isOn());
    ASSERT_TRUE(grid.panel()->isVisible());
    ASSERT_NE(grid.sheet(), nullptr);
    EXPECT_EQ(grid.sheet()->parentWidget(), grid.panel()) << "the sheet is the panel's content, not a dialog";
    // Sized by its sheet, never below 640 x 200, and not by hand.
    QApplication::processEvents();
    // expandedTo() takes the larger value of each dimension separately: a sheet asking for 580 by
    // 260 gives a panel of 640 by 260.
    const QSize sheet = grid.sheet()->sizeHint().expandedTo(grid.sheet()->minimumSizeHint());
    EXPECT_EQ(grid.panel()->size(), sheet.expandedTo(QSize(640, 200)));
    EXPECT_EQ(grid.panel()->minimumSize(), grid.panel()->maximumSize());

    grid.sheet()->editor()->setPlainText(QStringLiteral("| Am | D7 |"));
    // Becomes null when the sheet is destroyed, which is how its replacement is noticed further
    // down.
    const QPointer<HarmonicGridSheet> before = grid.sheet();
    const auto undoSteps = shown.editor().draft().history.size();
    // The list is taken before the click, and the loop goes on reading the old sheet's buttons
    // after it. The save must therefore leave that sheet alive until the deferred deletion below.
    for (QPushButton* button : grid.sheet()->findChildren<QPushButton*>())
        if (button->text() == localized("scores.save"))
            button->click();
    EXPECT_EQ(shown.editor().score().grid.entries().size(), 2u);
    // The whole text is committed together: two chords, but a single step to undo.
    EXPECT_EQ(shown.editor().draft().history.size(), undoSteps + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull()) << "a new grid makes the sheet afresh";
    ASSERT_NE(grid.sheet(), nullptr);
    EXPECT_TRUE(grid.panel()->isVisible()) << "saving keeps the panel";

    // Closing the panel turns the tool off, as does the sheet's cancel.
    grid.panel()->closedByUser();
    EXPECT_FALSE(header.gridToggle()->isOn());
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsGridKey), false);
}

TEST_F(ToolPanelHostTest, TheGridPanelOpensInsideTheWindowsLeadingEdgeAtItsSheetsSize)
{
    ScoreEditorWindow& shown = *show();
    shown.move(100, 80);
    QApplication::processEvents();
    GridPanelHost& grid = *shown.gridPanel();
    grid.setShown(true);
    QApplication::processEvents();
    FloatingToolPanel& panel = *grid.panel();
    ASSERT_TRUE(panel.isVisible());
    const QRect owner = shown.frameGeometry();
    const QRect area = shown.screen()->availableGeometry();
    // area.bottom() + 1 equals top plus height, so this is the same limit as in the palette's
    // opening test: 12 in from the left and 60 down, unless the panel is too tall for that.
    EXPECT_EQ(panel.pos(),
              QPoint(owner.left() + 12,
                     std::min(owner.top() + 60, area.bottom() + 1 - panel.frameGeometry().height())));
    // As large as the sheet asks, never resized by hand, no narrower than 640.
    EXPECT_EQ(panel.minimumSize(), panel.maximumSize()) << "not resizable";
    EXPECT_EQ(panel.width(), std::max(640, panel.layout()->totalSizeHint().width()));
    // The height is asked for at the width the panel really has, because a layout whose content
    // wraps needs a different height at another width.
    EXPECT_EQ(panel.height(), std::max(200, panel.layout()->totalHeightForWidth(panel.width())));
}

TEST_F(ToolPanelHostTest, FloatingPanelsStandOnTheEditorsColour)
{
    ScoreEditorWindow& shown = *show();
    // The grid is off by default and has to be turned on before it can be drawn with the others.
    shown.gridPanel()->setShown(true);
    QApplication::processEvents();
    for (FloatingToolPanel* panel : {shown.palettes()->floatingPanel(), shown.fretboards()->floatingPanel(),
                                     shown.gridPanel()->panel()}) {
        // grab() renders the widget itself, so windows lying over the panel do not affect the
        // picture.
        const QImage image = panel->grab().toImage();
        // Samples near the lower left corner: for an image 200 rows high, that is x 2 and y 197.
        // name() gives the colour as text without its alpha.
        EXPECT_EQ(image.pixelColor(2, image.height() - 3).name(), BrandColor::editor().color(panel).name())
            << panel->objectName().toStdString();
    }
}

TEST_F(ToolPanelHostTest, SectionsDrumsAndBackTrackFollowTheScore)
{
    QWidget* made = nullptr;
    // The factory runs while the window is being built, so the captured pointer is already set
    // when show() returns.
    ScoreEditorWindow& shown = *show([&made](ScoreEditorController&, QWidget* parent) {
        made = new QLabel(QStringLiteral("backing"), parent);
        return made;
    });
    ToolsHeader& header = *shown.toolsHeader();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), &header);
    EXPECT_EQ(header.sectionsButton(), nullptr) << "no window manager: no sections window to open";
    EXPECT_TRUE(header.drumsToggle()->isHidden()) << "no drum hits";

    shown.editor().applyDraftEdit([](ScoreDraft& draft) {
        draft.score.drums.push_back(GrooveHit{0.0, GroovePiece::kick, false});
    });
    ASSERT_FALSE(header.drumsToggle()->isHidden());
    EXPECT_TRUE(header.drumsToggle()->isOn());
    header.drumsToggle()->click();
    EXPECT_EQ(defaults->boolean(drumsVisibleKey), false);
    EXPECT_FALSE(header.drumsToggle()->isOn());
    // Written straight to the store and not through the toggle, so the header has to be listening
    // for changes.
    defaults->setBoolean(drumsVisibleKey, true);
    EXPECT_TRUE(header.drumsToggle()->isOn()) << "a change made elsewhere shows here";

    // Without the shared library's button factory, the header has no backing-track button.
    window.reset();
    // Direct children only, so labels nested inside the header's buttons or other widgets do not
    // add to the count.
    EXPECT_EQ(show()->toolsHeader()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 2)
        << "the title and the saved status only";
}

TEST_F(ToolPanelHostTest, LyricsToggleSwapsTheEntryLanesForReadOnlyBands)
{
    score.lyrics = Lyrics({LyricLine(Uuid::random(), "la la", 1)});
    // The member alone was changed, and show() opens the library's copy, so without this save the
    // editor would have no lyrics.
    ASSERT_TRUE(library().save(score));
    ScoreEditorWindow& shown = *show();
    ToolsHeader& header = *shown.toolsHeader();
    EXPECT_TRUE(header.lyricsToggle()->isOn()) << "on by default";
    EXPECT_EQ(header.lyricsToggle()->text(), localized("scores.lyrics") + QStringLiteral(" 1"));
    QApplication::processEvents();
    // The line edits stand for the entry lanes: some must exist now and none after the toggle.
    EXPECT_FALSE(shown.canvas()->findChildren<QLineEdit*>().empty());
    header.lyricsToggle()->click();
    EXPECT_EQ(defaults->boolean(ScoreToolSettings::showsLyricsLaneKey), false);
    // Lanes removed with deleteLater() would still be found as children until this event is
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.canvas()->findChildren<QLineEdit*>().empty());
    ASSERT_FALSE(shown.canvas()->extras().lines().empty());
    // Shows that the words moved to the read-only lines and did not disappear with the lanes.
    EXPECT_TRUE(shown.canvas()->extras().lines().front().lyrics.has_value()) << "the words are still shown";
}

} // namespace
} // namespace qv
