/*
 * Drives PedalWindowController directly, with no widget shown, and reads the outcome from the
 * engine, the board and the preset manager behind it as well as from the controller. They share
 * the fixture's state, so a test may prepare either side: store a raw key, switch an effect on in
 * the engine or call the controller. Moves are checked against a copy of the chain order taken
 * beforehand. A drag runs as begin, move and end, with slot frames computed here instead of taken
 * from a layout.
 */
#include "PedalWindowFixture.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = PedalWindowController::BoardMode;
using Order = PedalChain::Order;

std::vector<QString> ids(const std::vector<const PedalSpec*>& specs)
{
    std::vector<QString> result;
    for (const PedalSpec* spec : specs)
        result.push_back(spec->id());
    return result;
}

// The order with `id` taken out and put before `before`.
Order moved(Order order, const std::string& id, const std::string& before)
{
    // Expects `id` to be in the order; taking it out first keeps the length unchanged. With A B C
    // D, moving D before B gives A B C, then A D B C. If `before` is not found, `id` lands at the
    // end.
    std::erase(order, id);
    order.insert(std::find(order.begin(), order.end(), before), id);
    return order;
}

class PedalWindowControllerTest : public test::PedalWindowFixture {
protected:
    // One row of slots 100 wide, 50 apart, in board-slot order.
    ChainDrag::Frames rowFrames() const
    {
        // A snapshot of the slots at the time of the call, so the mode and the pedals must be set
        // first. Slot n starts at 150 * n.
        ChainDrag::Frames frames;
        double x = 0;
        for (const std::string& slot : window.boardSlots()) {
            frames[slot] = QRectF(x, 0, 100, 200);
            x += 150;
        }
        return frames;
    }

    // services() hands out pointers to base-class members, which are built before this member and
    // destroyed after it.
    PedalWindowController window{services(), false};
};

TEST_F(PedalWindowControllerTest, FirstStartShowsTheCompressorsCategory)
{
    EXPECT_EQ(window.mode(), Mode::category);
    EXPECT_EQ(window.selectedSpec().id(), "Compressor");
    // Compressor is second here, so the starting selection differs from the first-pedal fallback
    // checked below.
    EXPECT_EQ(ids(window.shownSpecs()), (std::vector<QString>{"Noise Gate", "Compressor"}));
    EXPECT_EQ(window.boardSlots(), (std::vector<std::string>{"Noise Gate", "Compressor"}));

    // Written past the controller: the next read must pick up the stored value without being told.
    defaults.setText(PedalWindowController::selectedKey, "Talk Box");
    EXPECT_EQ(window.selectedSpec().id(), "Noise Gate") << "an unknown selection shows the first pedal";
    EXPECT_EQ(window.selection(), "Talk Box") << "and stays stored";
    defaults.setText(PedalWindowController::modeKey, "Pedalboard");
    EXPECT_EQ(window.mode(), Mode::category) << "only the exact raw value means board mode";
}

TEST_F(PedalWindowControllerTest, ChipsSelectTheFirstPedalOfTheirCategory)
{
    window.select("Fuzz");
    window.selectCategory(PedalCategory::gain);
    EXPECT_EQ(window.selection(), "Boost");
    EXPECT_EQ(PedalWindowController::shownCategories().size(), 8u);
}

TEST_F(PedalWindowControllerTest, SwitchingPutsOnTheBoardButLeavesThePresetUnmarked)
{
    window.select("Octaver");
    window.toggleSelected();
    EXPECT_TRUE(engine.isEffectEnabled("Octaver"));
    // Being on the board and being switched on are separate states: the first toggle sets both,
    // the second clears only the engine's.
    EXPECT_TRUE(presets.board.ids().count("Octaver"));
    window.toggleSelected();
    EXPECT_FALSE(engine.isEffectEnabled("Octaver"));
    EXPECT_TRUE(presets.board.ids().count("Octaver")) << "switching off keeps it on the board";

    window.addPedal("Delay");
    EXPECT_EQ(window.selection(), "Delay");
    EXPECT_TRUE(engine.isEffectEnabled("Delay"));
    // Acts on the selection, so it removes Delay only because addPedal selected it.
    window.removeSelected();
    EXPECT_FALSE(engine.isEffectEnabled("Delay"));
    EXPECT_FALSE(presets.board.ids().count("Delay"));
    // The flag is not reset between the steps, so this one check covers the toggles, the add and
    // the removal.
    EXPECT_FALSE(presets.manager.hasUnsavedChanges());
}

TEST_F(PedalWindowControllerTest, BoardShowsPedalsOnItOrSwitchedOnWithTheStagesInChainOrder)
{
    window.setMode(Mode::pedalboard);
    EXPECT_TRUE(window.shownSpecs().empty());
    EXPECT_TRUE(window.countText().endsWith(localizedFormat("pedalwindow.board.onBoard", {std::int64_t(0)})));

    putOnBoard({"Reverb", "Compressor"});
    // Fuzz is never put on the board; being switched on is enough to show it. Reverb was added
    // before Compressor, yet the slots follow the chain.
    engine.setEffectEnabled("Fuzz", true);
    EXPECT_EQ(window.boardSlots(),
              (std::vector<std::string>{"Compressor", "@amp", "Fuzz", "Reverb", "@cab"}));
    // One pedal is switched on (Fuzz) and three are shown; @amp and @cab are not counted.
    EXPECT_EQ(window.countText(), QString::fromStdString(localizedCount("pedalwindow.count", 1)) + " · "
                                      + localizedFormat("pedalwindow.board.onBoard", {std::int64_t(3)}));
}

TEST_F(PedalWindowControllerTest, MovesStepAmongShownEntriesAndMarkThePreset)
{
    window.setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz", "EQ"});
    EXPECT_FALSE(window.movedOrder("Compressor", -1)) << "first shown entry";
    EXPECT_FALSE(window.movedOrder("EQ", +1)) << "a pedal never passes the cabinet";
    EXPECT_FALSE(window.movedOrder("@cab", -1));

    // Held by value, so the move below cannot change what it is compared with.
    const Order before = engine.chainOrder();
    // The step is counted among shown entries: Fuzz lands directly before @amp, whatever hidden
    // pedals stand between them in the full chain.
    window.moveEntry("Fuzz", -1);
    EXPECT_EQ(engine.chainOrder(), moved(before, "Fuzz", "@amp"))
        << "before the amplifier, the previous shown";
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());

    // Cleared by hand, so that the last check proves restoring marks the preset by itself.
    presets.manager.setHasUnsavedChanges(false);
    window.restoreClassicOrder();
    EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList());
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
}

TEST_F(PedalWindowControllerTest, BoardDragShowsALiveOrderAndCommitsOnceOnRelease)
{
    window.setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz", "Reverb"});
    const Order before = engine.chainOrder();
    // Slots: Compressor 0, @amp 150, Fuzz 300, Reverb 450, @cab 600.
    auto frames = rowFrames();
    EXPECT_FALSE(window.beginBoardDrag("Reverb", {470, 20}, {})) << "no frame yet: the next movement retries";
    ASSERT_TRUE(window.beginBoardDrag("Reverb", {470, 20}, frames));
    EXPECT_EQ(window.selection(), "Reverb") << "dragging a pedal selects it";
    // Pointer minus the slot's corner: 470 - 450 = 20 across, 20 - 0 = 20 down.
    EXPECT_EQ(window.boardDrag().hand().grab, QSizeF(20, 20));

    // The left edge is 120 - 20 = 100, so the centre is 150: past Compressor's at 50, short of
    // @amp's at 200.
    window.moveBoardDrag({120, 20}, frames); // held copy centred at 150: before the amplifier
    EXPECT_EQ(window.currentOrder(), moved(before, "Reverb", "@amp"));
    EXPECT_EQ(engine.chainOrder(), before) << "nothing reaches the engine while dragging";
    EXPECT_EQ(window.boardSlots(),
              (std::vector<std::string>{"Compressor", "Reverb", "@amp", "Fuzz", "@cab"}));

    window.endBoardDrag();
    EXPECT_EQ(engine.chainOrder(), moved(before, "Reverb", "@amp"));
    EXPECT_TRUE(presets.manager.hasUnsavedChanges());
    EXPECT_FALSE(window.boardDrag().dragging());
}

TEST_F(PedalWindowControllerTest, ADropInPlaceCommitsNothing)
{
    window.setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz"});
    const Order before = engine.chainOrder();
    const auto frames = rowFrames();
    ASSERT_TRUE(window.beginBoardDrag("Compressor", {10, 10}, frames));
    // The held centre reaches 390 + 50 = 440, beyond Fuzz's at 350. Having moved on the way must
    // not count, only the order at release.
    window.moveBoardDrag({400, 10}, frames); // away...
    window.moveBoardDrag({10, 10}, frames);  // ...and back
    window.endBoardDrag();
    EXPECT_EQ(engine.chainOrder(), before);
    EXPECT_FALSE(presets.manager.hasUnsavedChanges());
}

TEST_F(PedalWindowControllerTest, APedalDraggedPastTheEndStopsBeforeTheCabinet)
{
    window.setMode(Mode::pedalboard);
    putOnBoard({"Compressor", "Fuzz"});
    const auto frames = rowFrames();
    ASSERT_TRUE(window.beginBoardDrag("Compressor", {10, 10}, frames));
    window.moveBoardDrag({2000, 10}, frames);
    window.endBoardDrag();
    const Order& order = engine.chainOrder();
    // The chain also holds pedals that are not shown; Compressor must come after those too, right
    // before the cabinet.
    EXPECT_EQ(order[order.size() - 2], "Compressor");
    EXPECT_EQ(order.back(), "@cab");
}

} // namespace
} // namespace qv
