// The application driven from the keyboard alone: Tab reaches the controls a
// mouse would use, Space and Return press them, Ctrl+W and Escape close windows.
#include "LaunchedAppFixture.h"

#include "Amp/AmpHeadView.h"
#include "Amp/AmpTabView.h"
#include "Amp/LevelStrip.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/DetailColumn.h"
#include "Audio/AudioHostService.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/KeyboardReach.h"
#include "QuorvalenDesign/PowerPushButton.h"
#include "Scales/ScalesBanner.h"
#include "ScoreExport/ExportFixtures.h"
#include "Scores/LibraryBrowserView.h"
#include "Scores/ScoreItem.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "ScoresTab/ScoresTab.h"
#include "Shell/Navigation/AppTab.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/Views/TabChain.h"
#include "Shell/Windows/WindowManager.h"

#include "QuorvalenDesign/BrandSearchField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace qv {
namespace {

class KeyboardReachTest : public test::LaunchedAppTest {
protected:
    // Presses Tab until `reached` holds for the focus widget; false after a whole
    // round of the chain.
    template <typename Check> static bool tabTo(QWidget& window, Check reached)
    {
        // The key is pressed before the check, so a widget that already has the focus is not
        // accepted until Tab comes round to it again. The bound of 200 presses ends the search
        // when nothing matches.
        for (int step = 0; step < 200; ++step) {
            // Each press goes to whatever holds the focus by now; the window takes it when nothing
            // does.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
            if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && reached(focus))
                return true;
        }
        return false;
    }
};

TEST_F(KeyboardReachTest, TabReachesTheScalesMenusAndReturnOpensThem)
{
    MainWindow& main = *app->mainWindow();
    Navigator::shared().requestTab(AppTab::scales);
    const auto* banner = main.findChild<ScalesBanner*>();
    ASSERT_NE(banner, nullptr);
    const auto fields = banner->findChildren<BrandMenuField*>();
    // Fatal, because fields[1] is read at the end.
    ASSERT_EQ(fields.size(), 3); // tonic, scale, tuning
    for (BrandMenuField* field : fields) {
        // From the second field on, this starts at the field before, which got the focus back at
        // the end of the last pass.
        ASSERT_TRUE(tabTo(main, [field](QWidget* focus) { return focus == field; }));
        EXPECT_TRUE(KeyboardReach::hasKeyboardFocus(&main));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->isOpen());
        field->popover()->close();
        // Lets the closing popover finish before the main window is made active and the field
        // focused again. Without that, the next Tab might not start from this field.
        QApplication::processEvents();
        activate(main);
        field->setFocus(Qt::TabFocusReason);
    }
    // Shift+Tab goes back the same way.
    QTest::keyClick(fields.back(), Qt::Key_Backtab);
    // The loop left the focus on the third field, so one step back is the second, index 1.
    EXPECT_EQ(QApplication::focusWidget(), fields[1]);
}

TEST_F(KeyboardReachTest, SpacePressesTheAmpPowerSwitchReachedByTab)
{
    MainWindow& main = *app->mainWindow();
    // Gives the amplifier a running stream without opening a device; the fixture's device list is
    // empty.
    app->audio().host->host().startOffline(48000, 256);
    Navigator::shared().requestTab(AppTab::amp);
    PowerPushButton* power = nullptr;
    ASSERT_TRUE(tabTo(main, [&power](QWidget* focus) {
        // The cast sets the pointer to null for each other widget on the way, so it ends up set
        // only when the switch itself has the focus.
        power = qobject_cast<PowerPushButton*>(focus);
        return power != nullptr;
    }));
    ASSERT_FALSE(app->audio().pedalboard->isRunning());
    QTest::keyClick(power, Qt::Key_Space);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return app->audio().pedalboard->isRunning(); }, test::patientMilliseconds));
    // Stopped here so that the amplifier is not left running when the fixture deletes the window.
    app->audio().pedalboard->stop();
}

// Tab walks every stop `page` shows, from its first, before it leaves the page; the stops walked.
std::vector<QWidget*> expectTabWalksTheWholePage(QWidget& page, const char* name)
{
    // The stops that Tab has to reach: shown, enabled and taking the keyboard themselves. The page
    // itself is left out.
    std::vector<QWidget*> reachable;
    for (QWidget* stop : TabChain::stops(page))
        // A field that hands the keyboard to its editor is reached through it.
        if (stop != &page && stop->isVisible() && stop->isEnabled() && stop->focusProxy() == nullptr)
            reachable.push_back(stop);
    EXPECT_FALSE(reachable.empty()) << name;
    // A function that returns a value cannot use ASSERT_, so the failure is recorded above and the
    // return keeps front() off an empty vector.
    if (reachable.empty())
        return {};
    reachable.front()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> walked;
    // Ends when the focus leaves the page or nothing holds it. The 400 presses bound a chain that
    // circles inside the page.
    for (int press = 0; press < 400 && page.isAncestorOf(QApplication::focusWidget()); ++press) {
        walked.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // What remains after taking out the walked stops was skipped: with A, B and C reachable and A,
    // B walked, C is missed. Order is not judged here; callers do that with the returned list.
    std::set<QWidget*> missed(reachable.begin(), reachable.end());
    for (QWidget* focus : walked)
        missed.erase(focus);
    QStringList names;
    for (QWidget* stop : missed)
        names << QString::fromLatin1(stop->metaObject()->className()) + QLatin1Char(' ')
                     + stop->accessibleName();
    EXPECT_TRUE(missed.empty()) << name << ": Tab left the page before " << names.join(", ").toStdString();
    return walked;
}

// The widgets a page makes once the window stands (the amplifier's running sections at each start,
// its knob row made anew for another width, a score's card) would come after the floating
// metronome in the window's Tab chain: Tab walks each page whole, in its order.
TEST_F(KeyboardReachTest, TabWalksEachPageWholeBeforeLeavingIt)
{
    MainWindow& main = *app->mainWindow();
    // Lets the amplifier be started below without a device.
    app->audio().host->host().startOffline(48000, 256);
    const Score score = test::writtenScore("Walked", 2);
    // Gives the scores page a card to walk.
    ASSERT_TRUE(ScoreLibrary::shared().save(score));
    DetailColumn* detail = main.content()->detail();
    // Requests a tab and waits until the detail column shows a view, then runs pending events once
    // more so that late changes are in before the stops are collected.
    const auto show = [detail](AppTab tab) {
        Navigator::shared().requestTab(tab);
        const bool shown = QTest::qWaitFor(
            [detail] { return detail->currentView() != nullptr && detail->currentView()->isVisible(); },
            test::patientMilliseconds);
        QApplication::processEvents();
        return shown;
    };
    const std::pair<AppTab, const char*> tabs[] = {{AppTab::scales, "scales"},
                                                   {AppTab::tuner, "tuner"},
                                                   {AppTab::amp, "amp, off"},
                                                   {AppTab::transcription, "scores"},
                                                   {AppTab::backing, "backing"}};
    for (const auto& [tab, name] : tabs) {
        ASSERT_TRUE(show(tab)) << name;
        expectTabWalksTheWholePage(*detail->currentView(), name);
    }
    // Switched on from its own page, as a user does.
    ASSERT_TRUE(show(AppTab::amp));
    auto* amp = qobject_cast<AmpTabView*>(detail->currentView());
    ASSERT_NE(amp, nullptr);
    app->audio().pedalboard->start();
    // The walk must wait for the head: stops that are not visible yet would not be collected.
    ASSERT_TRUE(QTest::qWaitFor([amp] { return amp->head() != nullptr && amp->head()->isVisible(); },
                                test::patientMilliseconds));
    QApplication::processEvents();
    const std::vector<QWidget*> walked = expectTabWalksTheWholePage(*amp, "amp, on");
    // Finds the first walked stop that is the part or lies inside it, since a composite part may
    // take the focus through a child. The iterators compare by position in the walk; a part that
    // was not reached gives end(), which is before nothing.
    const auto reached = [&walked](const QWidget* part) {
        return std::find_if(walked.begin(), walked.end(),
                            [part](QWidget* focus) { return focus == part || part->isAncestorOf(focus); });
    };
    EXPECT_LT(reached(amp->levelStrip()), reached(amp->powerButton())) << "the header's levels first";
    EXPECT_LT(reached(amp->powerButton()), reached(amp->head()));
    app->audio().pedalboard->stop();
    // The library is shared with the other tests here, so each takes its score out again.
    ScoreLibrary::shared().remove(score);
}

TEST_F(KeyboardReachTest, TabReachesAScoreInTheLibraryAndReturnReadsIt)
{
    MainWindow& main = *app->mainWindow();
    const Score score = test::writtenScore("Reached", 2);
    ASSERT_TRUE(ScoreLibrary::shared().save(score));
    Navigator::shared().requestTab(AppTab::transcription);
    ScoreItem* item = nullptr;
    ASSERT_TRUE(tabTo(main, [&item, &score](QWidget* focus) {
        item = qobject_cast<ScoreItem*>(focus);
        // Compares the id, so another score's card does not end the search.
        return item != nullptr && item->score().id() == score.id();
    }));
    QTest::keyClick(item, Qt::Key_Return);
    const auto readers = app->windows().groupWindows(ScoreWindows::readerGroup);
    // Not fatal, so the reader windows and the score are still cleaned up when the count is wrong.
    EXPECT_EQ(readers.size(), 1U);
    for (QWidget* reader : readers)
        delete reader;
    ScoreLibrary::shared().remove(score);
}

// Launched on the Scores tab, left there last time: the tab is built before the metronome.
class ScoresFirstKeyboardTest : public KeyboardReachTest {
protected:
    void SetUp() override
    {
        // Must be written before the base SetUp, which launches the application on these defaults.
        defaults.setText("Quorvalen.lastSelectedTab", "transcription");
        KeyboardReachTest::SetUp();
    }
};

TEST_F(ScoresFirstKeyboardTest, TabWalksTheScoresTabsControlsThenItsCardsBeforeLeavingIt)
{
    MainWindow& main = *app->mainWindow();
    auto* tab = main.findChild<ScoresTab*>();
    ASSERT_NE(tab, nullptr);
    // Stored once the window is built: its card is made after everything else.
    const Score score = test::writtenScore("Ordered", 2);
    ASSERT_TRUE(ScoreLibrary::shared().save(score));
    QApplication::processEvents();
    // Starts in the search field's inner editor, as that is where the keyboard goes, and walks on
    // until the focus leaves the tab.
    tab->browserView()->searchField()->lineEdit()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> walked;
    for (int press = 0; press < 40 && tab->isAncestorOf(QApplication::focusWidget()); ++press) {
        walked.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const auto reached = [&walked](auto found) { return std::find_if(walked.begin(), walked.end(), found); };
    // The browser view is a stop in its own right, apart from the cards in it.
    const auto grid = reached([tab](QWidget* focus) { return focus == tab->browserView(); });
    const auto card = reached([](QWidget* focus) { return qobject_cast<ScoreItem*>(focus) != nullptr; });
    EXPECT_NE(grid, walked.end());
    EXPECT_NE(card, walked.end());
    EXPECT_LT(grid, card) << "the grid's stop, then its cards";
    // A set drops repeats, so equal sizes mean no widget was visited twice. A walk caught in a
    // circle inside the tab would fail here.
    EXPECT_EQ(walked.size(), std::set<QWidget*>(walked.begin(), walked.end()).size()) << "no stop twice";
    ScoreLibrary::shared().remove(score);
}

TEST_F(KeyboardReachTest, CtrlWClosesSecondaryWindowsAndEscapeClosesHelp)
{
    // Closed windows may be deleted.
    const auto closed = [](const QPointer<QWidget>& window) {
        // QPointer turns null when its widget is deleted, so a window that is gone and one that is
        // merely hidden both count as closed.
        return window.isNull() || !window->isVisible();
    };
    QPointer<QWidget> settings = app->windows().openWindow(QStringLiteral("settings"));
    // The window is made active first, so the key press meets it as it would for a user.
    activate(*settings);
    QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(closed(settings));

    QPointer<QWidget> help = app->windows().openWindow(QStringLiteral("help"));
    activate(*help);
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(closed(help));

    // The main window stays open.
    MainWindow& main = *app->mainWindow();
    // Help was the active window until now; the main window has to be active for its refusal of
    // Ctrl+W to mean anything.
    activate(main);
    QTest::keyClick(&main, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(main.isVisible());
}

} // namespace
} // namespace qv
