/*
 * Checks the two demo buttons, first as a pure mapping from player state to look and action, then
 * as a live view. In the view tests a click goes through the player to a fake engine, and the
 * player's state comes back to the buttons after a turn of the event loop. The view gets its power
 * state from setPowered, and its hint timing runs on a fake scheduler advanced by hand.
 */
#include "AudioFixtures.h"
#include "FakeDemoEngine.h"
#include "FakeScheduler.h"

#include "Audio/BassSampleLibrary.h"
#include "Audio/DemoButton.h"
#include "Audio/DemoButtonsView.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BusySpinner.h>
#include <TestSupport/QtTestSupport.h>

#include <QAccessible>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Type = DemoPlayer::DemoType;

TEST(DemoButtonsModelTest, ButtonsFollowTheLoopThatPlays)
{
    // A button is blocked when something plays that is not its own loop, including a demo with no
    // known type (current empty). A blocked button still maps to play, so it is the disabled
    // widget that keeps it from acting. Without power the button is dimmed but not blocked, so
    // that a press can show the hint.
    const struct {
        bool powered, playing;
        std::optional<Type> current;
        Type button;
        bool active, blocked;
        double opacity;
        std::string_view hint;
        DemoButtonAction action;
    } cases[] = {
        {true, false, std::nullopt, Type::lourd, false, false, 1.0, "demo.button.hint.idle",
         DemoButtonAction::play},
        {true, true, Type::lourd, Type::lourd, true, false, 1.0, "demo.button.hint.playing",
         DemoButtonAction::stop},
        {true, true, Type::lourd, Type::funky, false, true, 0.5, "demo.button.hint.idle",
         DemoButtonAction::play},
        {true, true, std::nullopt, Type::funky, false, true, 0.5, "demo.button.hint.idle",
         DemoButtonAction::play},
        {false, false, std::nullopt, Type::funky, false, false, 0.4, "demo.needs.power",
         DemoButtonAction::showPowerHint},
    };
    for (const auto& c : cases) {
        const auto state = demoButtonState(c.button, c.powered, c.playing, c.current);
        EXPECT_EQ(state.active, c.active);
        EXPECT_EQ(state.blocked, c.blocked);
        EXPECT_DOUBLE_EQ(state.opacity, c.opacity);
        EXPECT_EQ(state.hintKey, c.hint);
        EXPECT_EQ(state.symbol, c.active ? "pause.fill" : "play.fill");
        EXPECT_EQ(state.valueKey, c.active ? "a11y.demo.playing" : "");
        EXPECT_EQ(demoButtonAction(state, c.powered), c.action);
    }
}

class DemoButtonsViewTest : public ::testing::Test {
protected:
    void turn() { QCoreApplication::processEvents(); }

    // Members are destroyed in reverse order, so the view goes before the player and library it
    // was given, and the player before the engine it may be bound to.
    BassSampleLibrary library{test::syntheticSampleFolder()};
    test::FakeDemoEngine engine;
    DemoPlayer player{library};
    test::FakeScheduler* scheduler = new test::FakeScheduler;
    DemoButtonsView view{player, library, std::unique_ptr<Scheduler>(scheduler)};
};

TEST_F(DemoButtonsViewTest, ShowsTheLoadingRowUntilTheLoopsAreLoaded)
{
    // Qt reports a child as visible only once its parents are shown, so the visibility checks need
    // this call.
    view.show();
    EXPECT_TRUE(view.showsLoadingRow());
    EXPECT_FALSE(view.button(Type::lourd)->isVisible());
    auto* spinner = view.findChild<BusySpinner*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isSpinning());
    // The loading spinner is drawn in the accent colour.
    const QImage drawn = test::renderWidget(*spinner);
    const QColor accent = BrandColor::accent().color(spinner);
    bool accentInked = false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            accentInked = accentInked || drawn.pixelColor(x, y) == accent;
    EXPECT_TRUE(accentInked);
    // The strip is one named group; the loading row one spoken text, its spinner silent.
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(strip->role(), QAccessible::Grouping);
    EXPECT_EQ(strip->text(QAccessible::Name), localized("a11y.demo.section"));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(spinner->parentWidget());
    EXPECT_EQ(row->role(), QAccessible::StaticText);
    EXPECT_EQ(row->text(QAccessible::Name), localized("demo.loading"));
    EXPECT_EQ(row->childCount(), 0);
    // loadAll finishes before it returns and the view follows at once, with no turn of the event
    // loop in between.
    library.loadAll();
    EXPECT_FALSE(view.showsLoadingRow());
    EXPECT_FALSE(spinner->isSpinning()) << "a hidden spinner keeps no timer";
    EXPECT_TRUE(view.button(Type::lourd)->isVisible());
    EXPECT_FALSE(test::renderWidget(view).isNull());
}

TEST_F(DemoButtonsViewTest, PlaysAndStopsThroughThePlayerWhilePowered)
{
    library.loadAll();
    player.bind(&engine);
    view.setPowered(true);
    view.button(Type::lourd)->click();
    turn();
    EXPECT_EQ(engine.name, "lourd");
    EXPECT_TRUE(view.button(Type::lourd)->accessibleSelected());
    EXPECT_FALSE(view.button(Type::funky)->isEnabled());
    // A press on the active button stops the loop, which also unblocks the other button.
    view.button(Type::lourd)->click();
    turn();
    EXPECT_FALSE(engine.playing);
    EXPECT_TRUE(view.button(Type::funky)->isEnabled());
}

TEST_F(DemoButtonsViewTest, WithoutPowerAPressExplainsWhyNothingPlays)
{
    library.loadAll();
    player.bind(&engine);
    // The fake engine runs by default, but setPowered was not called, so the view counts as
    // unpowered and the press reaches no engine.
    view.button(Type::funky)->click();
    turn();
    EXPECT_FALSE(engine.playing);
    EXPECT_TRUE(view.button(Type::funky)->isEnabled());
    EXPECT_TRUE(view.isPowerHintShown());
    scheduler->advance(2.5);
    EXPECT_FALSE(view.isPowerHintShown());
}

TEST_F(DemoButtonsViewTest, EachHintRequestRestartsTheHintTime)
{
    view.setHintRequest(1);
    scheduler->advance(1.0);
    view.setHintRequest(2);
    // The first hint would end at 2.5 s and the second, asked for at 1.0 s, ends at 3.5 s. This
    // step reaches 3.4 s, between the two.
    scheduler->advance(2.4);
    EXPECT_TRUE(view.isPowerHintShown()); // the first request's timer did not hide it
    scheduler->advance(0.1);
    EXPECT_FALSE(view.isPowerHintShown());
    view.setHintRequest(2); // an unchanged counter asks for nothing
    EXPECT_FALSE(view.isPowerHintShown());
}

} // namespace
} // namespace qv
