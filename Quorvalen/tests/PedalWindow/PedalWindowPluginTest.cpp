/*
 * Tests the board's widgets with a real plug-in loaded into a running engine. SetUp waits for the
 * plug-in list and the load, then shows the content with two pedals beside the plug-in. The tests
 * act through the mouse, the accessibility interface or the controller, and read the engine's
 * bypass flag, its chain order and the fixture's records of opened and closed editors. A plug-in
 * goes by two keys: its token names the chain entry and board slot, its id names the editor.
 */
#include "PedalWindowFixture.h"
#include "Plugins/SwhAmp.h"

#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PluginStageBlock.h"
#include "Shell/Localization/Localizer.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = PedalWindowController::BoardMode;

using test::swhAmp;

// The pedal window's board with one of the machine's swh plug-ins loaded on the running engine.
class PedalWindowPluginTest : public test::PedalWindowFixture {
protected:
    void SetUp() override
    {
        engine.start();
        ASSERT_TRUE(engine.isRunning());
        // The list fills while events are processed, which qWaitFor does. A list still empty after
        // ten seconds fails the test; a filled one without this plug-in only skips it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.availablePlugins().empty(); }, 10000));
        const auto& available = engine.availablePlugins();
        if (std::none_of(available.begin(), available.end(),
                         [](const auto& plugin) { return plugin.uri == swhAmp; }))
            GTEST_SKIP() << "swh-lv2 is not installed";
        // Empty until the callback runs, which tells "no answer yet" from a load that answered
        // false.
        std::optional<bool> loaded;
        engine.loadPlugin(swhAmp, [&](bool result) { loaded = result; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 10000));
        ASSERT_TRUE(*loaded);
        token = engine.loadedPlugins()[0].token();
        content.controller().setMode(Mode::pedalboard);
        putOnBoard({"Compressor", "Fuzz"});
        // The clicks and the drag below need slots with real geometry, hence a fixed size and a
        // shown widget.
        content.resize(1100, 1400);
        content.show();
    }

    // Looked up on each call, so a test need not rely on the board keeping the same widget. Null
    // when the token has no slot.
    PluginStageBlock* block() const { return qobject_cast<PluginStageBlock*>(content.board()->slot(token)); }

    PedalWindowContent content{services(), false};
    std::string token;
};

TEST_F(PedalWindowPluginTest, TheSwitchBypassesAndTheBlockOpensTheEditor)
{
    EXPECT_EQ(content.board()->slotOrder().back(), token) << "a new plug-in follows the cabinet";
    ASSERT_NE(block(), nullptr);
    const QUuid id = engine.loadedPlugins()[0].id;
    QTest::mouseClick(block(), Qt::LeftButton, {}, block()->switchArea().center().toPoint());
    EXPECT_TRUE(engine.loadedPlugins()[0].bypass);
    EXPECT_TRUE(shownEditors.empty()) << "the switch opens nothing";

    // Top middle, 6 below the edge: on the block but above its switch, which sits under the name.
    QTest::mouseClick(block(), Qt::LeftButton, {}, QPoint(block()->width() / 2, 6));
    EXPECT_EQ(shownEditors, std::vector<QUuid>{id});
    EXPECT_TRUE(engine.loadedPlugins()[0].bypass) << "opening leaves the bypass alone";
}

// The block speaks the plug-in with its state and opens the editor as a named action; its
// switch is a button of its own that the keyboard and screen readers reach.
TEST_F(PedalWindowPluginTest, TheBlockAndItsSwitchAreReachable)
{
    ASSERT_NE(block(), nullptr);
    const QUuid id = engine.loadedPlugins()[0].id;
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(block());
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("a11y.enabled"));
    spoken->actionInterface()->doAction(localized("plugins.tooltip.open_ui"));
    EXPECT_EQ(shownEditors, std::vector<QUuid>{id});
    // Last on the board, it may only move earlier.
    EXPECT_EQ(spoken->actionInterface()->actionNames(),
              (QStringList{localized("plugins.tooltip.open_ui"), localized("pedalwindow.chain.earlier")}));

    QAbstractButton* power = block()->powerSwitch();
    // The label names what a click would do, so it reads "bypass" while the plug-in runs and
    // "activate" once bypassed.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(power)->text(QAccessible::Name),
              localized("plugins.tooltip.bypass"));
    EXPECT_TRUE(power->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(power, Qt::LeftButton);
    EXPECT_TRUE(engine.loadedPlugins()[0].bypass);
    EXPECT_EQ(block()->powerSwitch()->toolTip(), localized("plugins.tooltip.activate"));
    // The one entry comes from the accessibility action above.
    EXPECT_EQ(shownEditors.size(), 1u) << "the switch opens nothing";
}

TEST_F(PedalWindowPluginTest, RemovingClosesTheEditorThenUnloads)
{
    // Read before the removal, since the list is empty afterwards.
    const QUuid id = engine.loadedPlugins()[0].id;
    content.controller().removePlugin(token);
    EXPECT_EQ(closedEditors, std::vector<QUuid>{id});
    EXPECT_TRUE(engine.loadedPlugins().empty());
    EXPECT_EQ(content.board()->slot(token), nullptr);
}

TEST_F(PedalWindowPluginTest, DraggingAPlugInKeepsTheSelection)
{
    // Dragging a pedal selects it; a plug-in is no pedal, so Fuzz must stay selected.
    content.controller().select("Fuzz");
    PedalBoardView* board = content.board();
    const QRectF target = board->slotFrames().at("Compressor");
    const QPoint grip(block()->width() / 2, 6);
    // Adding the grip to the slot's corner makes the block's own corner, not the pointer, land on
    // Compressor's corner.
    dragThrough(block(), board, grip, QPoint(int(target.left()), int(target.top())) + grip);
    EXPECT_EQ(content.controller().selection(), "Fuzz");
    const auto& order = engine.chainOrder();
    // Only the relative order matters: hidden pedals may stand between the two.
    EXPECT_LT(std::find(order.begin(), order.end(), token),
              std::find(order.begin(), order.end(), "Compressor"));
    EXPECT_TRUE(shownEditors.empty()) << "a drag opens no editor";
}

} // namespace
} // namespace qv
