// The application driven from the keyboard alone: Tab reaches the controls a
// mouse would use, Space and Return press them, Ctrl+W and Escape close windows.
#include "LaunchedAppFixture.h"

#include "Audio/AudioHostService.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/KeyboardReach.h"
#include "QuorvalenDesign/PowerPushButton.h"
#include "Scales/ScalesBanner.h"
#include "ScoreExport/ExportFixtures.h"
#include "Scores/ScoreItem.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Shell/Navigation/AppTab.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/Windows/WindowManager.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class KeyboardReachTest : public test::LaunchedAppTest {
protected:
    // Presses Tab until `reached` holds for the focus widget; false after a whole
    // round of the chain.
    template <typename Check> static bool tabTo(QWidget& window, Check reached)
    {
        for (int step = 0; step < 200; ++step) {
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
    ASSERT_EQ(fields.size(), 3); // tonic, scale, tuning
    for (BrandMenuField* field : fields) {
        ASSERT_TRUE(tabTo(main, [field](QWidget* focus) { return focus == field; }));
        EXPECT_TRUE(KeyboardReach::hasKeyboardFocus(&main));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->isOpen());
        field->popover()->close();
        QApplication::processEvents();
        activate(main);
        field->setFocus(Qt::TabFocusReason);
    }
    // Shift+Tab goes back the same way.
    QTest::keyClick(fields.back(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), fields[1]);
}

TEST_F(KeyboardReachTest, SpacePressesTheAmpPowerSwitchReachedByTab)
{
    MainWindow& main = *app->mainWindow();
    app->audio().host->host().startOffline(48000, 256);
    Navigator::shared().requestTab(AppTab::amp);
    PowerPushButton* power = nullptr;
    ASSERT_TRUE(tabTo(main, [&power](QWidget* focus) {
        power = qobject_cast<PowerPushButton*>(focus);
        return power != nullptr;
    }));
    ASSERT_FALSE(app->audio().pedalboard->isRunning());
    QTest::keyClick(power, Qt::Key_Space);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return app->audio().pedalboard->isRunning(); }, test::patientMilliseconds));
    app->audio().pedalboard->stop();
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
        return item != nullptr && item->score().id() == score.id();
    }));
    QTest::keyClick(item, Qt::Key_Return);
    const auto readers = app->windows().groupWindows(ScoreWindows::readerGroup);
    EXPECT_EQ(readers.size(), 1U);
    for (QWidget* reader : readers)
        delete reader;
    ScoreLibrary::shared().remove(score);
}

TEST_F(KeyboardReachTest, CtrlWClosesSecondaryWindowsAndEscapeClosesHelp)
{
    // Closed windows may be deleted.
    const auto closed = [](const QPointer<QWidget>& window) {
        return window.isNull() || !window->isVisible();
    };
    QPointer<QWidget> settings = app->windows().openWindow(QStringLiteral("settings"));
    activate(*settings);
    QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(closed(settings));

    QPointer<QWidget> help = app->windows().openWindow(QStringLiteral("help"));
    activate(*help);
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(closed(help));

    // The main window stays open.
    MainWindow& main = *app->mainWindow();
    activate(main);
    QTest::keyClick(&main, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(main.isVisible());
}

} // namespace
} // namespace qv
