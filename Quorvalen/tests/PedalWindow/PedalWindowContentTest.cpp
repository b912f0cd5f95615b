#include "PedalWindowFixture.h"

#include "PedalWindow/BoardStompbox.h"
#include "PedalWindow/CategoryChips.h"
#include "PedalWindow/PedalAddList.h"
#include "PedalWindow/PedalAddTile.h"
#include "PedalWindow/PedalBoardPresetBar.h"
#include "PedalWindow/PedalBoardSelectionStrip.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowView.h"
#include "PedalWindow/SignalRun.h"
#include "Pedals/PedalEditorPanel.h"
#include "Pedals/PedalStompbox.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/AmpWindows.h"

#include "QuorvalenDesign/BrandChoice.h"

#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = PedalWindowController::BoardMode;
using Order = PedalChain::Order;

class PedalWindowContentTest : public test::PedalWindowFixture {
protected:
    void SetUp() override
    {
        content.resize(1100, 1400);
        content.show();
    }

    // A point of a stompbox's body that is no knob or footswitch, down its middle.
    static QPoint bodyGrip(QWidget* slot)
    {
        auto* stompbox = qobject_cast<BoardStompbox*>(slot);
        if (!stompbox)
            return QPoint(slot->width() / 2, 8);
        const double scale = stompbox->scale();
        for (int y = int((PedalStompbox::margin + 4) * scale); y < slot->height(); ++y)
            if (!stompbox->isControlAt(QPointF(slot->width() / 2.0, y)))
                return QPoint(slot->width() / 2, y);
        return QPoint(slot->width() / 2, slot->height() / 2);
    }

    // Drags a board slot to a point of the board, through the pointer.
    void dragSlot(const std::string& id, QPoint to)
    {
        PedalBoardView* board = content.board();
        QWidget* slot = board->slot(id);
        ASSERT_NE(slot, nullptr) << id;
        dragThrough(slot, board, bodyGrip(slot), to);
    }

    PedalWindowContent content{services(), false};
};

TEST_F(PedalWindowContentTest, FirstStartShowsTheDynamicsCategory)
{
    EXPECT_TRUE(content.chips()->isVisible());
    EXPECT_TRUE(content.chips()->chip(PedalCategory::dynamics)->isChosen());
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Noise Gate", "Compressor"}));
    EXPECT_EQ(content.editor()->spec().id(), "Compressor");
    EXPECT_FALSE(content.presetBar()->isVisible());
    EXPECT_FALSE(content.selectionStrip()->isVisible());
    EXPECT_DOUBLE_EQ(content.board()->scale(), 1);
    EXPECT_TRUE(content.board()->showsCables()) << "the category's pedals are wired in catalogue order";

    content.chips()->chip(PedalCategory::time)->click();
    EXPECT_EQ(content.editor()->spec().id(), "Delay");
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Delay", "Reverb"}));
}

TEST_F(PedalWindowContentTest, BoardModeShowsTheBoardWithItsStagesAndTheSelectionStrip)
{
    content.controller().setMode(Mode::pedalboard);
    EXPECT_TRUE(content.board()->isEmptyBoard());
    EXPECT_TRUE(content.presetBar()->isVisible());
    EXPECT_FALSE(content.chips()->isVisible());

    engine.setEffectEnabled("Compressor", true);
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Compressor", "@amp", "@cab"}));
    EXPECT_TRUE(content.selectionStrip()->isVisible()) << "the selected pedal is switched on";
    EXPECT_EQ(content.selectionStrip()->shownText(), "COMPRESSOR · " + localized("a11y.enabled"));
    content.controller().select("Fuzz");
    EXPECT_FALSE(content.selectionStrip()->isVisible()) << "neither on the board nor switched on";
    EXPECT_TRUE(
        content.countText().endsWith(localizedFormat("pedalwindow.board.onBoard", {std::int64_t(1)})));
}

TEST_F(PedalWindowContentTest, PedalsAddedFromTheTileAreSwitchedOnAndSelected)
{
    content.controller().setMode(Mode::pedalboard);
    PedalAddTile* tile = content.board()->addTile();
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_NE(tile->openList(), nullptr);
    auto* row = tile->openList()->findChild<QAbstractButton*>();
    ASSERT_NE(row, nullptr);
    row->click();
    EXPECT_EQ(tile->openList(), nullptr) << "picking closes the list";
    EXPECT_TRUE(engine.isEffectEnabled("Noise Gate"));
    EXPECT_EQ(content.controller().selection(), "Noise Gate");
    EXPECT_EQ(content.board()->slotOrder(), (std::vector<std::string>{"Noise Gate", "@amp", "@cab"}));
}

TEST_F(PedalWindowContentTest, DraggingAPedalOnTheBoardReordersTheChainOnRelease)
{
    content.controller().setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz", "Reverb"});
    PedalBoardView* board = content.board();
    ASSERT_EQ(board->slotOrder(), (std::vector<std::string>{"Compressor", "@amp", "Fuzz", "Reverb", "@cab"}));
    const Order before = engine.chainOrder();

    // Dropped in place: nothing reaches the engine.
    dragSlot("Fuzz", board->slotFrames().at("Fuzz").center().toPoint());
    EXPECT_EQ(engine.chainOrder(), before);
    EXPECT_FALSE(presets.manager.hasUnsavedChanges());

    const QRectF compressor = board->slotFrames().at("Compressor");
    dragSlot("Reverb", QPoint(int(compressor.left()) + 4, int(compressor.top()) + 8));
    EXPECT_EQ(board->slotOrder(), (std::vector<std::string>{"Reverb", "Compressor", "@amp", "Fuzz", "@cab"}));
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
    dragSlot("Noise Gate", content.board()->slotFrames().at("Compressor").topRight().toPoint());
    EXPECT_EQ(engine.chainOrder(), before);
    EXPECT_EQ(content.controller().selection(), "Noise Gate") << "a press still selects";
}

TEST_F(PedalWindowContentTest, RunDragCommitsOnceAndTheClassicButtonRestores)
{
    SignalRun* run = content.run();
    EXPECT_FALSE(run->showsClassicButton());
    const auto frameOf = [run](const std::string& id) {
        for (const RunItem& item : run->items())
            if (item.id == id)
                return item.frame;
        return QRectF();
    };
    const QPoint start = frameOf("Noise Gate").center().toPoint();
    const QPoint target =
        frameOf("Octaver").center().toPoint() + QPoint(int(frameOf("Octaver").width() / 2), 0);
    QTest::mousePress(run->strip(), Qt::LeftButton, {}, start);
    QTest::mouseMove(run->strip(), start + QPoint(10, 0));
    QTest::mouseMove(run->strip(), target);
    EXPECT_EQ(engine.chainOrder()[0], "Noise Gate") << "nothing committed while dragging";
    QTest::mouseRelease(run->strip(), Qt::LeftButton, {}, target);
    EXPECT_EQ((Order{engine.chainOrder().begin(), engine.chainOrder().begin() + 3}),
              (Order{"Compressor", "Octaver", "Noise Gate"}));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    EXPECT_TRUE(run->showsClassicButton());

    run->classicButton()->click();
    EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList());
    EXPECT_FALSE(run->showsClassicButton());

    QTest::mouseClick(run->strip(), Qt::LeftButton, {}, frameOf("Fuzz").center().toPoint());
    EXPECT_EQ(content.controller().selection(), "Fuzz") << "a click selects";
    EXPECT_FALSE(run->steppedOrder("EQ", +1)) << "a pedal never passes the cabinet";
    EXPECT_FALSE(run->steppedOrder("@cab", -1));
}

TEST_F(PedalWindowContentTest, PresetBarSavesUpdatesAndFallsBack)
{
    content.controller().setMode(Mode::pedalboard);
    PedalBoardPresetBar* bar = content.presetBar();
    std::unique_ptr<QMenu> menu(bar->buildMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(items, (QStringList{localized("pedalwindow.board.preset.empty"), "—",
                                  localized("pedalwindow.board.preset.import")}));
    EXPECT_EQ(bar->faceText(), localized("pedalwindow.board.preset.none"));

    engine.setEffectEnabled("Fuzz", true);
    dialogs.nameAnswers.push_back(QStringLiteral("Dub"));
    bar->save();
    EXPECT_EQ(dialogs.prompts.back(), localized("pedalwindow.board.preset.defaultName"))
        << "a unique default";
    ASSERT_EQ(presets.boardPresets.presets().size(), 1u);
    EXPECT_EQ(bar->faceText(), "Dub");

    engine.setEffectEnabled("Delay", true);
    EXPECT_TRUE(bar->showsModified());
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
    engine.setEffectEnabled("Fuzz", false);
    menu.reset(bar->buildMenu());
    menu->actions().at(0)->trigger();
    EXPECT_TRUE(engine.isEffectEnabled("Fuzz"));
    EXPECT_TRUE(engine.isEffectEnabled("Delay"));
    EXPECT_EQ(bar->faceText(), "Dub");

    dialogs.confirmAnswers.push_back(true);
    menu.reset(bar->buildMenu());
    for (QAction* action : menu->actions())
        if (action->text() == localized("pedalwindow.board.preset.delete"))
            action->trigger();
    EXPECT_EQ(bar->faceText(), localized("pedalwindow.board.preset.none"));
}

TEST(PedalAddList, SectionsLeaveOutPedalsOnTheBoardAndEmptyCategories)
{
    std::set<std::string> everything;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        everything.insert(spec.id().toStdString());
    EXPECT_TRUE(PedalAddList::sections(everything).empty());

    const auto sections = PedalAddList::sections({"Noise Gate", "Compressor", "Delay"});
    std::vector<PedalCategory> categories;
    for (const auto& section : sections)
        categories.push_back(section.first);
    EXPECT_EQ(categories.front(), PedalCategory::pitch) << "dynamics is all on the board";
    EXPECT_EQ(categories.back(), PedalCategory::creative);
    const auto time = std::find_if(sections.begin(), sections.end(),
                                   [](const auto& section) { return section.first == PedalCategory::time; });
    ASSERT_NE(time, sections.end());
    ASSERT_EQ(time->second.size(), 1u);
    EXPECT_EQ(time->second[0]->id(), "Reverb");
}

TEST_F(PedalWindowContentTest, TheWindowTellsTheAmpPageWhileItIsOnScreen)
{
    {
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
