/*
 * Drives the pedal window with mouse, keyboard and accessibility calls, then reads the outcome
 * from the engine's chain order and enabled effects, the controller's selection and the presets'
 * unsaved flag. The window starts in its category view; tests of the board switch the mode first.
 * Board, signal run, editor and preset bar share that engine and controller, so a change made
 * through one is checked in another. Frames, slots and accessible stages move when the order
 * changes, which is why the tests look them up again after a drag or a step. The add list, its
 * tile and the selection strip are also tested on their own, without the window.
 */
#include "PedalWindowFixture.h"

#include "../Shell/Spoken/ReadingOrderCheck.h"

#include "PedalWindow/BoardStompbox.h"
#include "PedalWindow/CategoryChips.h"
#include "PedalWindow/HeldPedal.h"
#include "PedalWindow/PedalAddList.h"
#include "PedalWindow/PedalAddThumbnail.h"
#include "PedalWindow/PedalAddTile.h"
#include "PedalWindow/PedalBoardPresetBar.h"
#include "PedalWindow/PedalBoardSelectionStrip.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowView.h"
#include "PedalWindow/RunStrip.h"
#include "PedalWindow/SignalRun.h"
#include "Pedals/PedalEditorPanel.h"
#include "Pedals/PedalStompbox.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/AmpWindows.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

using Mode = PedalWindowController::BoardMode;
using Order = PedalChain::Order;

class PedalWindowContentTest : public test::PedalWindowFixture {
protected:
    void SetUp() override
    {
        // The window has to be shown: isVisible() is false for children of a hidden window, and
        // the keyboard tests need a strip that can take the focus.
        content.resize(1100, 1400);
        content.show();
    }

    // A point of a stompbox's body that is no knob or footswitch, down its middle.
    static QPoint bodyGrip(QWidget* slot)
    {
        auto* stompbox = qobject_cast<BoardStompbox*>(slot);
        if (!stompbox)
            return QPoint(slot->width() / 2, 8);
        // The margin is given at full size, so it is multiplied by the scale before the search
        // starts just inside the body. If controls fill the whole middle line, the slot's centre
        // is used.
        const double scale = stompbox->scale();
        for (int y = int((PedalStompbox::margin + 4) * scale); y < slot->height(); ++y)
            if (!stompbox->isControlAt(QPointF(slot->width() / 2.0, y)))
                return QPoint(slot->width() / 2, y);
        return QPoint(slot->width() / 2, slot->height() / 2);
    }

    // Drags a board slot to a point of the board, through the pointer.
    void dragSlot(const std::string& id, QPoint to)
    {
        // The grip is in the slot's coordinates and the target in the board's, which is why
        // dragThrough gets both widgets.
        PedalBoardView* board = content.board();
        QWidget* slot = board->slot(id);
        ASSERT_NE(slot, nullptr) << id;
        dragThrough(slot, board, bodyGrip(slot), to);
    }

    // The run's accessible stages by their spoken names.
    std::map<QString, QAccessibleInterface*> runStages() const
    {
        // Stages with the same name would collapse into one entry, so a check of the map's size
        // also proves the names distinct. After a reorder, call this again rather than keep the
        // old map.
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(content.run()->strip());
        std::map<QString, QAccessibleInterface*> stages;
        for (int index = 0; index < strip->childCount(); ++index)
            stages[strip->child(index)->text(QAccessible::Name)] = strip->child(index);
        return stages;
    }
    QRectF runFrame(const std::string& id) const
    {
        // Gives the frame as the run lays it out now, so during a drag it follows the live order.
        // An unknown id yields an empty rectangle at the origin.
        for (const RunItem& item : content.run()->items())
            if (item.id == id)
                return item.frame;
        return {};
    }

    // Built after the base fixture that supplies services() and destroyed before it, so the window
    // does not outlive that base.
    PedalWindowContent content{services(), false};
};

TEST_F(PedalWindowContentTest, FirstStartShowsTheDynamicsCategory)
{
    EXPECT_TRUE(content.chips()->isVisible());
    EXPECT_TRUE(content.chips()->chip(PedalCategory::dynamics)->isChosen());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(content.chips()->chip(PedalCategory::dynamics))
                    ->state()
                    .selected);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(content.chips()->chip(PedalCategory::time))->state().selected);
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Noise Gate", "Compressor"}));
    // Compressor is the selection at the start although Noise Gate comes first in the category;
    // later tests rely on this.
    EXPECT_EQ(content.editor()->spec().id(), "Compressor");
    EXPECT_FALSE(content.presetBar()->isVisible());
    EXPECT_FALSE(content.selectionStrip()->isVisible());
    EXPECT_DOUBLE_EQ(content.board()->scale(), 1);
    EXPECT_TRUE(content.board()->showsCables()) << "the category's pedals are wired in catalogue order";
    // The title and the count are one header for assistive technology.
    QStringList headers;
    // Hidden headings are skipped, so the list holds what a reader would meet. The title joined
    // with the count must be in it and the title alone must not, or it would be announced twice.
    for (QWidget* widget : content.findChildren<QWidget*>())
        if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
            spoken->role() == QAccessible::Heading && !spoken->state().invisible)
            headers << spoken->text(QAccessible::Name);
    EXPECT_TRUE(headers.contains(localized("pedalwindow.title") + ", " + content.countText()))
        << headers.join('|').toStdString();
    EXPECT_FALSE(headers.contains(localized("pedalwindow.title")));

    // Choosing a category moves the selection too: the editor goes from Compressor to Delay.
    content.chips()->chip(PedalCategory::time)->click();
    EXPECT_EQ(content.editor()->spec().id(), "Delay");
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Delay", "Reverb"}));
}

// A screen reader walks the window as it stands: the header, the pedals, the selected pedal's
// editor, then the signal run under its caption, also after the editor was made anew.
TEST_F(PedalWindowContentTest, AScreenReaderWalksTheWindowAsItStands)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&content);
    // The check returns its findings as strings, so an empty list means that reading order and
    // layout agree.
    EXPECT_EQ(test::readAgainstTheLayout(window), std::vector<std::string>{});
    content.chips()->chip(PedalCategory::time)->click();
    // Lets posted events, such as layout requests, run before the tree is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::readAgainstTheLayout(window), std::vector<std::string>{});
}

TEST_F(PedalWindowContentTest, BoardModeShowsTheBoardWithItsStagesAndTheSelectionStrip)
{
    content.controller().setMode(Mode::pedalboard);
    EXPECT_TRUE(content.board()->isEmptyBoard());
    EXPECT_TRUE(content.presetBar()->isVisible());
    EXPECT_FALSE(content.chips()->isVisible());

    // The board follows the engine: enabling the effect puts the pedal there with no call to the
    // board, and the two stages come with it. Compressor is still the selection from the start, so
    // the strip appears as well.
    engine.setEffectEnabled("Compressor", true);
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Compressor", "@amp", "@cab"}));
    EXPECT_TRUE(content.selectionStrip()->isVisible()) << "the selected pedal is switched on";
    EXPECT_EQ(content.selectionStrip()->shownText(), "COMPRESSOR · " + localized("a11y.enabled"));
    content.controller().select("Fuzz");
    EXPECT_FALSE(content.selectionStrip()->isVisible()) << "neither on the board nor switched on";
    // The count is 1 although the board has three slots: the amplifier and cabinet are left out of
    // it.
    EXPECT_TRUE(
        content.countText().endsWith(localizedFormat("pedalwindow.board.onBoard", {std::int64_t(1)})));
}

// On the board, a pedal offers the moves its menu offers, each only where it can go; the
// category view offers none.
TEST_F(PedalWindowContentTest, BoardPedalsMoveThroughAccessibilityActions)
{
    engine.setEffectEnabled("Compressor", true);
    engine.setEffectEnabled("Fuzz", true);
    const QString earlier = localized("pedalwindow.chain.earlier");
    const QString later = localized("pedalwindow.chain.later");
    // Looks the slot up on each call, so it reads the widget that stands there now, also after a
    // change of mode or order.
    const auto actions = [&](const std::string& id) {
        return QAccessible::queryAccessibleInterface(content.board()->slot(id))
            ->actionInterface()
            ->actionNames();
    };
    const QString toggleCompressor = localizedFormat("a11y.pedal.toggle.label", {std::string("Compressor")});
    EXPECT_EQ(actions("Compressor"),
              (QStringList{QAccessibleActionInterface::pressAction(), toggleCompressor}))
        << "the category view moves nothing";
    // A stompbox is a button, selected with its pedal; pressing selects, the named action switches.
    QAccessibleInterface* gate = QAccessible::queryAccessibleInterface(content.board()->slot("Noise Gate"));
    EXPECT_EQ(gate->role(), QAccessible::Button);
    EXPECT_EQ(gate->text(QAccessible::Value), localized("a11y.disabled"));
    EXPECT_FALSE(gate->state().selected);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(content.board()->slot("Compressor"))->state().selected);
    gate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(content.controller().selection(), "Noise Gate");

    content.controller().setMode(Mode::pedalboard);
    ASSERT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Compressor", "@amp", "Fuzz", "@cab"}));
    const QString press = QAccessibleActionInterface::pressAction();
    // Noise Gate precedes Compressor in the default chain but is switched off and so not on the
    // board. No earlier move is offered: the moves go by what the board shows.
    EXPECT_EQ(actions("Compressor"), (QStringList{press, toggleCompressor, later}));
    EXPECT_EQ(
        actions("Fuzz"),
        (QStringList{press, localizedFormat("a11y.pedal.toggle.label", {std::string("Fuzz")}), earlier}))
        << "a pedal never passes the cabinet";
    // One step passes the neighbour on the board, here the amplifier: Compressor, @amp, Fuzz
    // becomes Compressor, Fuzz, @amp.
    QAccessible::queryAccessibleInterface(content.board()->slot("Fuzz"))
        ->actionInterface()
        ->doAction(earlier);
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Compressor", "Fuzz", "@amp", "@cab"}));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    QAccessible::queryAccessibleInterface(content.board()->slot("Fuzz"))
        ->actionInterface()
        ->doAction(localizedFormat("a11y.pedal.toggle.label", {std::string("Fuzz")}));
    EXPECT_FALSE(engine.isEffectEnabled("Fuzz"));
}

TEST_F(PedalWindowContentTest, PedalsAddedFromTheTileAreSwitchedOnAndSelected)
{
    content.controller().setMode(Mode::pedalboard);
    PedalAddTile* tile = content.board()->addTile();
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_NE(tile->openList(), nullptr);
    // findChild returns the first button, and the checks below expect it to be Noise Gate, so they
    // depend on the order of the catalogue.
    auto* row = tile->openList()->findChild<QAbstractButton*>();
    ASSERT_NE(row, nullptr);
    row->click();
    EXPECT_EQ(tile->openList(), nullptr) << "picking closes the list";
    EXPECT_TRUE(engine.isEffectEnabled("Noise Gate"));
    EXPECT_EQ(content.controller().selection(), "Noise Gate");
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Noise Gate", "@amp", "@cab"}));

    // The board is asked again, since adding a pedal has changed its contents and the earlier
    // pointer may no longer be the tile in use.
    PedalAddTile* again = content.board()->addTile();
    ASSERT_NE(again, nullptr);
    QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_NE(again->openList(), nullptr);
    for (QPushButton* listed : again->openList()->findChildren<QPushButton*>())
        EXPECT_NE(listed->accessibleName(), "NOISE GATE") << "a pedal on the board is not offered again";
    again->openList()->close();
}

TEST_F(PedalWindowContentTest, DraggingAPedalOnTheBoardReordersTheChainOnRelease)
{
    content.controller().setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz", "Reverb"});
    PedalBoardView* board = content.board();
    ASSERT_EQ(board->slotOrder(), (std::vector<std::string>{"Compressor", "@amp", "Fuzz", "Reverb", "@cab"}));
    // A copy, because it must keep the order from before the drags.
    const Order before = engine.chainOrder();

    // Dropped in place: nothing reaches the engine.
    dragSlot("Fuzz", board->slotFrames().at("Fuzz").center().toPoint());
    EXPECT_EQ(engine.chainOrder(), before);
    EXPECT_FALSE(presets.manager.hasUnsavedChanges());

    // Taken before the drag, because Compressor's frame moves once Reverb goes ahead of it. The
    // drop point is just inside its top left corner, so Reverb lands before it.
    const QRectF compressor = board->slotFrames().at("Compressor");
    dragSlot("Reverb", QPoint(int(compressor.left()) + 4, int(compressor.top()) + 8));
    EXPECT_EQ(board->slotOrder(), (std::vector<std::string>{"Reverb", "Compressor", "@amp", "Fuzz", "@cab"}));
    // The pedals it passed slide to their new places rather than jump.
    QWidget* moved = board->slot("Compressor");
    // slotFrames() tells where a slot belongs, pos() where its widget is now. Right after the drop
    // the two differ; qWaitFor then runs the event loop until the slide has ended.
    const QPoint place = board->slotFrames().at("Compressor").topLeft().toPoint();
    EXPECT_NE(moved->pos(), place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return moved->pos() == place; }));
    // The chain in the engine also holds pedals that are switched off, so only the order of these
    // two is compared and not the whole list.
    const Order& after = engine.chainOrder();
    EXPECT_LT(std::find(after.begin(), after.end(), "Reverb"),
              std::find(after.begin(), after.end(), "Compressor"));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    EXPECT_EQ(content.controller().selection(), "Reverb");
    EXPECT_TRUE(board->showsCables()) << "the cables come back after the drop";
}

TEST_F(PedalWindowContentTest, CategoryPedalsCannotBeDragged)
{
    const Order before = engine.chainOrder();
    // Noise Gate is dragged to Compressor's right edge, which would swap the two if category slots
    // could move.
    dragSlot("Noise Gate", content.board()->slotFrames().at("Compressor").topRight().toPoint());
    EXPECT_EQ(engine.chainOrder(), before);
    EXPECT_EQ(content.controller().selection(), "Noise Gate") << "a press still selects";
}

TEST_F(PedalWindowContentTest, RunDragCommitsOnceAndTheClassicButtonRestores)
{
    SignalRun* run = content.run();
    EXPECT_FALSE(run->showsClassicButton());
    // Reads the frame anew at each use, because the items move when the chain changes.
    const auto frameOf = [run](const std::string& id) {
        for (const RunItem& item : run->items())
            if (item.id == id)
                return item.frame;
        return QRectF();
    };
    const QPoint start = frameOf("Noise Gate").center().toPoint();
    // The right edge of Octaver: its centre plus half its width. Dropped there, the pedal lands
    // after it, so Noise Gate, Compressor, Octaver becomes Compressor, Octaver, Noise Gate.
    const QPoint target =
        frameOf("Octaver").center().toPoint() + QPoint(int(frameOf("Octaver").width() / 2), 0);
    QTest::mousePress(run->strip(), Qt::LeftButton, {}, start);
    // A short first move turns the press into a drag before the pointer jumps to the target.
    QTest::mouseMove(run->strip(), start + QPoint(10, 0));
    QTest::mouseMove(run->strip(), target);
    EXPECT_EQ(engine.chainOrder()[0], "Noise Gate") << "nothing committed while dragging";
    QTest::mouseRelease(run->strip(), Qt::LeftButton, {}, target);
    EXPECT_EQ((Order{engine.chainOrder().begin(), engine.chainOrder().begin() + 3}),
              (Order{"Compressor", "Octaver", "Noise Gate"}));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    EXPECT_TRUE(run->showsClassicButton());

    // The button shows while the chain differs from the default order; after the click the two are
    // equal and it hides.
    run->classicButton()->click();
    EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList());
    EXPECT_FALSE(run->showsClassicButton());

    QTest::mouseClick(run->strip(), Qt::LeftButton, {}, frameOf("Fuzz").center().toPoint());
    EXPECT_EQ(content.controller().selection(), "Fuzz") << "a click selects";
    // EQ stands directly before the cabinet, so a step later has nowhere to go, and the cabinet
    // itself cannot be stepped. The result then tests as false.
    EXPECT_FALSE(run->steppedOrder("EQ", +1)) << "a pedal never passes the cabinet";
    EXPECT_FALSE(run->steppedOrder("@cab", -1));
}

// Every stage of the run is an element of its own: the amplifier and cabinet say what they
// are; a pedal its title, whether it is on and selected, with a hint and the two moves.
TEST_F(PedalWindowContentTest, TheRunsStagesSpeakAndMoveThroughAccessibility)
{
    engine.setEffectEnabled("Fuzz", true);
    content.controller().select("Fuzz");
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(content.run()->strip());
    // The run also lists pedals that are switched off: only Fuzz is enabled here, yet there are 24
    // stages, the amplifier and the cabinet among them.
    EXPECT_EQ(strip->childCount(), 24);
    auto stages = runStages();
    ASSERT_EQ(stages.size(), 24u);
    const QString earlier = localized("pedalwindow.chain.earlier");
    const QString later = localized("pedalwindow.chain.later");
    const auto actions = [](QAccessibleInterface* stage) { return stage->actionInterface()->actionNames(); };

    QAccessibleInterface* amp = stages.at(localized("a11y.pedalwindow.chain.amp"));
    EXPECT_TRUE(stages.count(localized("a11y.pedalwindow.chain.cab")));
    EXPECT_TRUE(actions(amp).isEmpty());
    EXPECT_TRUE(amp->text(QAccessible::Help).isEmpty());

    QAccessibleInterface* fuzz = stages.at("Fuzz");
    EXPECT_EQ(fuzz->role(), QAccessible::Button);
    EXPECT_EQ(fuzz->text(QAccessible::Value), localized("a11y.enabled"));
    EXPECT_EQ(fuzz->text(QAccessible::Help), localized("a11y.pedalwindow.chain.drag"));
    EXPECT_EQ(fuzz->text(QAccessible::Description), localized("a11y.pedalwindow.chain.drag"))
        << "what a screen reader reads of the hint";
    EXPECT_TRUE(fuzz->state().selected);
    EXPECT_EQ(actions(fuzz), (QStringList{QAccessibleActionInterface::pressAction(), earlier, later}));
    QAccessibleInterface* gate = stages.at("Noise Gate");
    EXPECT_EQ(gate->text(QAccessible::Value), localized("a11y.disabled"));
    EXPECT_FALSE(gate->state().selected);
    // Noise Gate is first in the chain, so it lacks the earlier move that Fuzz, further along,
    // offers beside the later one.
    EXPECT_EQ(actions(gate), (QStringList{QAccessibleActionInterface::pressAction(), later}));
    EXPECT_FALSE(actions(stages.at("Eq")).contains(later)) << "a pedal never passes the cabinet";
    // Accessible rectangles are in screen coordinates, so strip and stage can be compared
    // directly.
    EXPECT_TRUE(strip->rect().contains(fuzz->rect().center()));

    // In the run a step passes the next pedal even when that one is off, as Compressor is here; on
    // the board a step passes what is shown there.
    gate->actionInterface()->doAction(later);
    EXPECT_EQ((Order{engine.chainOrder().begin(), engine.chainOrder().begin() + 2}),
              (Order{"Compressor", "Noise Gate"}));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    // The stages are collected again, because the map above dates from before the move.
    runStages().at("Compressor")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(content.controller().selection(), "Compressor");
}

// Tab reaches the run; the arrows walk its stages, Space presses one and Ctrl with an arrow
// moves it, as the menu would.
TEST_F(PedalWindowContentTest, TheKeyboardWalksPressesAndMovesTheRunsStages)
{
    RunStrip* strip = content.run()->strip();
    EXPECT_TRUE(strip->focusPolicy() & Qt::TabFocus);
    strip->setFocus();
    // Focus may arrive after setFocus() has returned, so the test waits; the focused state checked
    // below would otherwise be read too early.
    ASSERT_TRUE(QTest::qWaitFor([strip] { return strip->hasFocus(); }));
    QTest::keyClick(strip, Qt::Key_Home);
    EXPECT_EQ(strip->keyedStage()->id, "Noise Gate");
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(strip->keyedStage()->id, "Compressor");
    // The strip itself holds the Qt focus; focusChild() is how assistive technology learns which
    // stage the keyboard is on.
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(strip)->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "Compressor");
    EXPECT_TRUE(focused->state().focused);

    QTest::keyClick(strip, Qt::Key_Space);
    EXPECT_EQ(content.controller().selection(), "Compressor");
    // Compressor is second and passes Noise Gate. The same keys once more find it first and must
    // change nothing.
    QTest::keyClick(strip, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ((Order{engine.chainOrder().begin(), engine.chainOrder().begin() + 2}),
              (Order{"Compressor", "Noise Gate"}));
    EXPECT_EQ(strip->keyedStage()->id, "Compressor") << "the keyboard stays on the moved stage";
    QTest::keyClick(strip, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(engine.chainOrder()[0], "Compressor") << "the first stage goes no earlier";

    QTest::keyClick(strip, Qt::Key_End);
    EXPECT_EQ(strip->keyedStage()->id, PedalChain::cabinetToken);
    const Order before = engine.chainOrder();
    QTest::keyClick(strip, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(engine.chainOrder(), before) << "the cabinet does not move";
}

// The place of the entry being dragged is empty: the keyboard's ring does not stay on it.
TEST_F(PedalWindowContentTest, TheDraggedStagesPlaceShowsNoFocusRing)
{
    RunStrip* strip = content.run()->strip();
    strip->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([strip] { return strip->hasFocus(); }));
    QTest::keyClick(strip, Qt::Key_Home);
    ASSERT_EQ(strip->keyedStage()->id, "Noise Gate");
    // Copied before the drag, because the ring is looked for at the place the entry leaves empty.
    const QRectF frame = strip->keyedStage()->frame;
    // Two pixels left of the frame at mid-height, where the ring runs outside the stage.
    const QPoint ring(int(frame.left()) - 2, int(frame.center().y()));
    const QColor accent = BrandColor::accent().color(strip);
    const auto ringShows = [&] {
        // A grabbed image is in device pixels, so the point is multiplied by the pixel ratio. The
        // three channel differences must add up to less than 60, which leaves room for smoothing:
        // 19 in each gives 57 and passes, 20 in each does not.
        const QColor seen = strip->grab().toImage().pixelColor(ring * strip->devicePixelRatio());
        return std::abs(seen.red() - accent.red()) + std::abs(seen.green() - accent.green())
                   + std::abs(seen.blue() - accent.blue())
               < 60;
    };
    // Fatal, because without a ring at first its absence during the drag would prove nothing.
    ASSERT_TRUE(ringShows()) << "the ring marks the keyed stage";
    const QPoint start = frame.center().toPoint();
    QTest::mousePress(strip, Qt::LeftButton, {}, start);
    // Six pixels are enough to start a drag, as the next check confirms.
    QTest::mouseMove(strip, start + QPoint(6, 0));
    ASSERT_EQ(content.run()->drag().dragging(), std::optional<std::string>("Noise Gate"));
    EXPECT_FALSE(ringShows());
    // Releases the button so that the drag does not outlast the test.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, start + QPoint(6, 0));
}

// While a drag reorders the run the other stages slide to their new places, and holding the
// pointer at the trailing edge scrolls the strip a slot at a time, each step animated.
TEST_F(PedalWindowContentTest, TheRunSlidesToItsLiveOrderAndScrollsInSteps)
{
    SignalRun* run = content.run();
    RunStrip* strip = run->strip();
    const QPoint start = runFrame("Noise Gate").center().toPoint();
    const QPoint target =
        runFrame("Octaver").center().toPoint() + QPoint(int(runFrame("Octaver").width() / 2), 0);
    QTest::mousePress(strip, Qt::LeftButton, {}, start);
    QTest::mouseMove(strip, start + QPoint(10, 0));
    // Read after the drag has begun but before it passes Compressor, so this is where the slide
    // must start from.
    const double wasAt = runFrame("Compressor").left();
    QTest::mouseMove(strip, target);
    ASSERT_LT(runFrame("Compressor").left(), wasAt) << "the live order moved the compressor";
    // shownFrame() is where the stage is drawn during the slide, item.frame the place it is going
    // to. The tests below compare the two until they meet.
    const auto shownLeft = [&] {
        for (const RunItem& item : run->items())
            if (item.id == "Compressor")
                return strip->shownFrame(item).left();
        return 0.0;
    };
    EXPECT_NEAR(shownLeft(), wasAt, 1) << "it starts from where it stood";
    // The held copy is a child of the viewport and not of the strip, so it is searched for there.
    auto* held = run->scrollArea()->viewport()->findChild<HeldPedal*>();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isVisible());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(held)->state().invisible) << "the held copy is silent";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::abs(shownLeft() - runFrame("Compressor").left()) < 0.01; }));

    const int viewport = run->scrollArea()->viewport()->width();
    // Edge scrolling needs a strip wider than its viewport; otherwise there would be nothing to
    // scroll.
    ASSERT_GT(strip->width(), viewport);
    // Ten pixels inside the trailing edge. With the bar still at 0, the coordinates of strip and
    // viewport agree.
    QTest::mouseMove(strip, QPoint(viewport - 10, start.y()));
    // The scroll starts while the pointer rests, with no further mouse event, so the test runs the
    // event loop for up to two seconds until a step is under way.
    ASSERT_TRUE(QTest::qWaitFor(
        [run] { return run->edgeScrollAnimation()->state() == QAbstractAnimation::Running; }, 2000));
    EXPECT_EQ(run->edgeScrollAnimation()->duration(), 120);
    EXPECT_EQ(run->edgeScrollAnimation()->easingCurve().type(), QEasingCurve::Linear);
    QScrollBar* bar = run->scrollArea()->horizontalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, 2000));
    // The strip has moved under the resting pointer by the bar's value, which is added to name the
    // same spot in the strip's coordinates: with the bar at 50, x is viewport - 10 + 50.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(viewport - 10 + bar->value(), start.y()));
}

TEST_F(PedalWindowContentTest, PresetBarSavesUpdatesAndFallsBack)
{
    content.controller().setMode(Mode::pedalboard);
    PedalBoardPresetBar* bar = content.presetBar();
    // buildMenu() hands over a new menu, which this pointer owns. The test builds another one
    // whenever the presets have changed, instead of reusing the old.
    std::unique_ptr<QMenu> menu(bar->buildMenu());
    QStringList items;
    // A dash stands in for each separator, so that one comparison covers both the texts and the
    // layout of the menu.
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(items, (QStringList{localized("pedalwindow.board.preset.empty"), "—",
                                  localized("pedalwindow.board.preset.import")}));
    EXPECT_EQ(bar->faceText(), localized("pedalwindow.board.preset.none"));

    engine.setEffectEnabled("Fuzz", true);
    // The answer is queued first, because save() asks for the name before it returns and the
    // fixture's dialogs reply from this list.
    dialogs.nameAnswers.push_back(QStringLiteral("Dub"));
    bar->save();
    EXPECT_EQ(dialogs.prompts.back(), localized("pedalwindow.board.preset.defaultName"))
        << "a unique default";
    ASSERT_EQ(presets.boardPresets.presets().size(), 1u);
    EXPECT_EQ(bar->faceText(), "Dub");

    // Dub was saved with Fuzz but without Delay, so switching Delay on makes the board differ from
    // it.
    engine.setEffectEnabled("Delay", true);
    EXPECT_TRUE(bar->showsModified());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar->menuButton());
    EXPECT_EQ(face->text(QAccessible::Name), localized("pedalwindow.board.preset"));
    EXPECT_EQ(face->text(QAccessible::Value), "Dub, " + localized("pedalwindow.board.preset.modified"));
    // This save puts Fuzz and Delay into the existing entry. The recall further down proves both
    // halves: Delay comes back, and the name is still spelled Dub.
    dialogs.nameAnswers.push_back(QStringLiteral("DUB"));
    bar->save();
    EXPECT_EQ(presets.boardPresets.presets().size(), 1u) << "its own name in other letters overwrites";
    EXPECT_FALSE(bar->showsModified());

    dialogs.nameAnswers.push_back(QStringLiteral("Live"));
    bar->save();
    EXPECT_EQ(presets.boardPresets.presets().size(), 2u);
    EXPECT_EQ(bar->faceText(), "Live");

    // Recalling the first preset brings its pedals back.
    engine.setEffectEnabled("Delay", false);
    // With both pedals off, only the recall can switch them on again. Dub is the first action of
    // the menu, ahead of Live.
    engine.setEffectEnabled("Fuzz", false);
    menu.reset(bar->buildMenu());
    menu->actions().at(0)->trigger();
    EXPECT_TRUE(engine.isEffectEnabled("Fuzz"));
    EXPECT_TRUE(engine.isEffectEnabled("Delay"));
    EXPECT_EQ(bar->faceText(), "Dub");

    // Deleting asks for confirmation, so the answer has to be queued before the action is
    // triggered.
    dialogs.confirmAnswers.push_back(true);
    menu.reset(bar->buildMenu());
    for (QAction* action : menu->actions())
        if (action->text() == localized("pedalwindow.board.preset.delete"))
            action->trigger();
    // The preset deleted is the one shown, Dub. Live is still stored, but the bar goes to the text
    // for none and not to the remaining preset.
    EXPECT_EQ(bar->faceText(), localized("pedalwindow.board.preset.none"));

    // An ampersand in a board's name is shown, not taken for the mark of a shortcut letter.
    dialogs.nameAnswers.push_back(QStringLiteral("Drum & Bass"));
    bar->save();
    menu.reset(bar->buildMenu());
    // The names are read from the menu's accessible entries and not from the actions, whose text
    // may hold a doubled ampersand: Qt shows && as one & and takes a single one for a shortcut
    // mark.
    QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(menu.get());
    QStringList told;
    for (int i = 0; i < entries->childCount(); ++i)
        told << entries->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(told.contains("Drum & Bass")) << told.join('|').toStdString();
}

TEST(PedalAddList, WithEveryPedalOnTheBoardOnlyTheNoneTextShows)
{
    std::set<std::string> everything;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        everything.insert(spec.id().toStdString());
    // Every id counts as being on the board, so no row is left and the callback has nothing to
    // report.
    PedalAddList list(everything, [](const QString&) {});
    EXPECT_TRUE(list.findChildren<QPushButton*>().empty());
    EXPECT_TRUE(list.findChildren<BrandSectionLabel*>().empty());
    const auto labels = list.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), localized("pedalwindow.board.add.none"));
}

TEST(PedalAddTile, IsNeverLowerThan120)
{
    // The height is the larger of 120 and the given one, while the width stays 104: 80 gives 120,
    // and 150 is kept.
    EXPECT_EQ(PedalAddTile(80, {}, nullptr).sizeHint(), QSize(104, 120));
    EXPECT_EQ(PedalAddTile(150, {}, nullptr).sizeHint(), QSize(104, 150));
}

TEST(PedalBoardSelectionStrip, NamesThePedalInCapitalsAndWhetherItIsOn)
{
    const auto& catalogue = PedalSpec::catalogue();
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [](const PedalSpec& spec) { return spec.id() == "Noise Gate"; });
    ASSERT_NE(found, catalogue.end());
    // A copy, so that changing the title below leaves the shared catalogue as it is.
    PedalSpec gate = *found;
    ASSERT_EQ(gate.design.title, "NOISE GATE");
    const QString off = "NOISE GATE · " + localized("a11y.disabled");
    EXPECT_EQ(PedalBoardSelectionStrip::text(gate, false), off);
    EXPECT_EQ(PedalBoardSelectionStrip::text(gate, true), "NOISE GATE · " + localized("a11y.enabled"));
    // A title in small letters gives the same text, so the capitals come from text() and not from
    // the catalogue.
    gate.design.title = "noise gate";
    EXPECT_EQ(PedalBoardSelectionStrip::text(gate, false), off);
}

TEST_F(PedalWindowContentTest, AThumbnailKeepsTheKnobsItWasFirstShownWith)
{
    const auto& catalogue = PedalSpec::catalogue();
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [](const PedalSpec& spec) { return spec.id() == "Delay"; });
    ASSERT_NE(found, catalogue.end());
    const PedalSpec& delay = *found;
    const QImage& first = PedalAddThumbnail::image(delay);
    EXPECT_EQ(first.size(), (bodySize(delay.design) * 2).toSize())
        << "the stompbox's own frame, at twice its size";
    // cacheKey() identifies the data of an image, so an equal key after the knob has moved means
    // that the picture was not drawn again. It is noted first, because the image is held by
    // reference.
    const qint64 shown = first.cacheKey();
    delay.knobs.front().set(delay.knobs.front().upper);
    EXPECT_EQ(PedalAddThumbnail::image(delay).cacheKey(), shown);
}

TEST(PedalAddList, SectionsLeaveOutPedalsOnTheBoardAndEmptyCategories)
{
    std::set<std::string> everything;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        everything.insert(spec.id().toStdString());
    EXPECT_TRUE(PedalAddList::sections(everything).empty());

    // Dynamics consists of Noise Gate and Compressor, so its whole section goes; time loses Delay
    // and keeps Reverb.
    const auto sections = PedalAddList::sections({"Noise Gate", "Compressor", "Delay"});
    std::vector<PedalCategory> categories;
    for (const auto& section : sections)
        categories.push_back(section.first);
    EXPECT_EQ(categories.front(), PedalCategory::pitch) << "dynamics is all on the board";
    EXPECT_EQ(categories.back(), PedalCategory::creative);
    const auto time = std::find_if(sections.begin(), sections.end(),
                                   [](const auto& section) { return section.first == PedalCategory::time; });
    // Fatal, since the iterator is dereferenced next; the size check after it guards the access to
    // the first entry in the same way.
    ASSERT_NE(time, sections.end());
    ASSERT_EQ(time->second.size(), 1u);
    EXPECT_EQ(time->second[0]->id(), "Reverb");

    // Each row is one button speaking the pedal's title as its words are written (it is printed
    // in capitals), its picture and texts silent.
    PedalAddList list({}, [](const QString&) {});
    const auto rows = list.findChildren<QPushButton*>();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(PedalSpec::catalogue().size()));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rows.front());
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Noise Gate"));
    EXPECT_EQ(row->text(QAccessible::Description), localized("pedalwindow.board.add"));
    // The row already speaks for its parts; if they were exposed too, the pedal would be read more
    // than once.
    for (QWidget* part : rows.front()->findChildren<QWidget*>())
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(part)->state().invisible);
}

TEST_F(PedalWindowContentTest, TheWindowTellsTheAmpPageWhileItIsOnScreen)
{
    {
        // The inner scope destroys the window before the last check. It is shown once more first,
        // so that the flag is set when the destructor runs; after hide() it would already be
        // clear.
        PedalWindowView window(services());
        window.show();
        EXPECT_TRUE(AmpWindows::shared().pedalboardOpen());
        window.hide();
        EXPECT_FALSE(AmpWindows::shared().pedalboardOpen());
        window.show();
    }
    EXPECT_FALSE(AmpWindows::shared().pedalboardOpen()) << "closing the window clears the flag";
}

} // namespace
} // namespace qv
