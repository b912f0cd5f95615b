/*
 * Drives the grid editor through its accessibility tree, as a screen reader would, and checks the
 * chart and cursor that the controller holds afterwards. The fixture opens a chart in a
 * controller, shows a grid over it and keeps the grid's accessible interface, whose children are
 * the beats in reading order with the add tile last. Actions run on a child go through the view to
 * the controller, so one step can be checked from both ends. The last test needs no fixture,
 * because the drag chip's text is worked out from a bar alone.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingWidgets/ChordLabels.h"
#include "Shell/Localization/Localizer.h"

#include "SongEditorFakes.h"
#include "TestSupport/ChartFixtures.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using Action = QAccessibleActionInterface;

// Member order matters: the session is built on the defaults, the editing on the session, and the
// grid on the controller. Destruction runs the other way, so the grid goes before the controller
// it refers to.
class GridEditorAccessibleTest : public ::testing::Test {
protected:
    void open(const std::string& chart)
    {
        controller = SongEditorController::forLibrarySong(
            {&editing, &library, &questions, &clipboard, "Untitled"}, test::songWithChart("Song", chart), {});
        grid = std::make_unique<GridEditorView>(*controller, QStringLiteral("window"));
        grid->resize(720, 200);
        grid->show();
        // Lets the pending show and resize events run, so that the geometry the tests read is
        // settled.
        QApplication::processEvents();
        shown = QAccessible::queryAccessibleInterface(grid.get());
        ASSERT_NE(shown, nullptr);
    }

    QAccessibleInterface* beat(int index) const { return shown->child(index); }
    static QStringList actions(QAccessibleInterface* element)
    {
        return element->actionInterface()->actionNames();
    }
    static void run(QAccessibleInterface* element, const QString& action)
    {
        element->actionInterface()->doAction(action);
    }

    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
    BackingSongEditing editing{session};
    BackingSongLibrary library{folder / "songs"};
    test::FakeQuestions questions;
    BarClipboard clipboard;
    std::unique_ptr<SongEditorController> controller;
    std::unique_ptr<GridEditorView> grid;
    // Borrowed: Qt's accessibility cache owns the interface, so no test deletes it.
    QAccessibleInterface* shown = nullptr;
};

TEST_F(GridEditorAccessibleTest, EveryBeatOfTheSectionIsAnElementThenTheAddTile)
{
    open("[A] C | F . G7 . | % | [B] Am |");
    // Three bars of [A] with four beats give children 0 to 11, and the tile is child 12. The bar
    // of [B] has no elements while [A] is shown.
    ASSERT_EQ(shown->childCount(), 3 * 4 + 1) << "the bars of the section shown, then the add tile";

    struct Case {
        int child;
        std::int64_t bar, beat;
        QString value;
    };
    // A child's index is bar * 4 + beat, so G7, the third beat of the second bar, is 1 * 4 + 2 =
    // 6. The cases cover a chord, an empty beat, a chord in mid-bar and a repeated bar.
    const Case cases[] = {
        {0, 0, 0, QString::fromStdString(chordAccessibilityLabel("C", Localizer::shared()))},
        {1, 0, 1, localized("backing.a11y.slot.empty")},
        {6, 1, 2, QString::fromStdString(chordAccessibilityLabel("G7", Localizer::shared()))},
        {8, 2, 0, localized("backing.a11y.slot.same")},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* element = beat(c.child);
        ASSERT_NE(element, nullptr) << c.child;
        EXPECT_EQ(element->role(), QAccessible::Button);
        // Bars and beats count from zero in the code and from one in the spoken name.
        EXPECT_EQ(element->text(QAccessible::Name),
                  localizedFormat("backing.grid.slot", {c.bar + 1, c.beat + 1}));
        EXPECT_EQ(element->text(QAccessible::Value), c.value) << c.child;
        EXPECT_EQ(element->text(QAccessible::Description), element->text(QAccessible::Name))
            << "the tooltip, as a screen reader reads it";
        EXPECT_EQ(element->parent(), shown);
        EXPECT_EQ(shown->indexOfChild(element), c.child);
        EXPECT_EQ(beat(c.child), element) << "the same element each time it is asked for";
        const QRectF slot = grid->geometry().slotRect(c.bar, c.beat);
        // Slots are measured within the grid, while accessible rectangles are in screen
        // coordinates, hence the mapping. The hit test below takes a screen point as well.
        EXPECT_EQ(element->rect(), QRect(grid->mapToGlobal(slot.topLeft().toPoint()), slot.size().toSize()));
        EXPECT_EQ(shown->childAt(element->rect().center().x(), element->rect().center().y()), element);
    }

    QAccessibleInterface* tile = beat(12);
    EXPECT_EQ(tile->text(QAccessible::Name), localized("backing.section.addbar"));
    EXPECT_EQ(actions(tile), QStringList{Action::pressAction()});
    run(tile, Action::pressAction());
    // The new bar repeats the one before it and joins the end of the shown section, ahead of [B].
    EXPECT_EQ(barsText(controller->chart()), barsText("[A] C | F . G7 . | % | % | [B] Am |"));
    EXPECT_EQ(shown->childCount(), 4 * 4 + 1) << "the new bar's beats join the grid";
    EXPECT_EQ(shown->indexOfChild(tile), 16) << "the tile stays last";

    // Index 12 now belongs to the first beat of the new bar. Undo removes that bar, and an element
    // still held from outside must answer as invalid instead of standing for the tile that takes
    // the index back.
    QAccessibleInterface* added = beat(12);
    controller->undo();
    EXPECT_FALSE(added->isValid()) << "a beat that is no longer shown";
    EXPECT_EQ(shown->indexOfChild(added), -1);
}

TEST_F(GridEditorAccessibleTest, BeatsSelectChooseAndMoveTheirBar)
{
    open("[A] C | D | E | 1. F | [B] G | A |");
    // Child 4 is the first beat of the second bar, D.
    QAccessibleInterface* second = beat(4);
    EXPECT_FALSE(second->state().selected);
    run(second, Action::setFocusAction());
    EXPECT_EQ(controller->selectedBar(), 1);
    EXPECT_EQ(controller->selectedBeat(), 0);
    EXPECT_TRUE(second->state().selected);
    EXPECT_EQ(shown->focusChild(), second) << "the selected beat has the grid's focus";

    QSignalSpy choosing(grid.get(), &GridEditorView::chooseChord);
    // Child 6 is bar 1, beat 2, the slot whose rectangle the signal must carry so that the chooser
    // can open beside it.
    run(beat(6), Action::pressAction());
    EXPECT_EQ(controller->selectedBeat(), 2) << "pressing selects like a click";
    ASSERT_EQ(choosing.size(), 1) << "and asks for the chooser";
    EXPECT_EQ(choosing.front().front().toRect(), grid->geometry().slotRect(1, 2).toAlignedRect());

    const QString earlier = localized("backing.a11y.bar.earlier");
    const QString later = localized("backing.a11y.bar.later");
    const QStringList always{Action::pressAction(), Action::setFocusAction(), Action::showMenuAction()};
    EXPECT_EQ(actions(beat(0)), (always + QStringList{later})) << "the first bar cannot go earlier";
    EXPECT_EQ(actions(beat(5)), (always + QStringList{earlier, later}));
    EXPECT_EQ(actions(beat(12)), always) << "a bar with an ending does not move";

    // D trades places with E and becomes bar 2, so the way back starts from child 8, that bar's
    // first beat.
    run(beat(5), later);
    EXPECT_EQ(barsText(controller->chart()), barsText("[A] C | E | D | 1. F | [B] G | A |"));
    EXPECT_EQ(controller->selectedBar(), 2) << "the cursor goes along";
    run(beat(8), earlier);
    EXPECT_EQ(barsText(controller->chart()), barsText("[A] C | D | E | 1. F | [B] G | A |"));
    EXPECT_EQ(controller->selectedBar(), 1);

    // The action has to return while the menu is still open, or the lines below would find no
    // active popup.
    run(beat(1), Action::showMenuAction());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the bar's context menu";
    EXPECT_EQ(menu->actions().front()->text(), localized("backing.form.insert"));
    menu->close();
}

// The chip under a dragged bar writes its chords as the bar's cell does, flats and sharps
// as signs, so the bar in hand reads as the bar it came from.
TEST(GridEditorDragChipTest, WritesTheBarsChordsAsItsCellDoes)
{
    const ChordChart chart = test::chartOf("| Bb7 F#m7 | Eb | % |");
    EXPECT_EQ(GridEditorView::dragChipText(chart.bars[0]), QStringLiteral("B\u266D7 F\u266Fm7"));
    EXPECT_EQ(GridEditorView::dragChipText(chart.bars[1]), QStringLiteral("E\u266D"));
    // A bar without chords reads as a repeat, as in the grid.
    EXPECT_EQ(GridEditorView::dragChipText(ChartBar{}), QStringLiteral("%"));
}

} // namespace
} // namespace qv
