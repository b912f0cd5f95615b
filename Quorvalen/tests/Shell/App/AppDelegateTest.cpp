/*
 * Drives the application delegate's start-up steps by hand against a temporary defaults store:
 * launch counting, fitting the first window, the tooltip delay and the sorting of opened files.
 * Results are read from the store, the window geometry, the application style and the shared score
 * inbox.
 */
#include "Shell/App/AppDelegate.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/ScoreFileInbox.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

class AppDelegateTest : public test::TemporaryFolderTest {
protected:
    // Declared before the delegate, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppDelegate delegate{defaults};
};

TEST_F(AppDelegateTest, CountsLaunchesAndFitsTheWindowOnTheFirstOnly)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    delegate.didFinishLaunching();
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 1);
    EXPECT_EQ(defaults.boolean("Quorvalen.hasLaunchedBefore"), true);
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());

    // Back to a small size, so that a second fit would be noticed.
    window.resize(400, 300);
    delegate.didFinishLaunching();
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 2);
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST_F(AppDelegateTest, FitWaitsForAWindowThenGivesUp)
{
    // A tool window does not count as the window to fit, so the wait runs out.
    QWidget panel(nullptr, Qt::Tool);
    panel.resize(200, 100);
    panel.show();
    delegate.fitFirstWindow(2);
    // The flag is still absent when the call returns; it appears only once the event loop has run.
    EXPECT_FALSE(defaults.contains("Quorvalen.hasLaunchedBefore"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return defaults.contains("Quorvalen.hasLaunchedBefore"); },
                                test::patientMilliseconds));
    EXPECT_EQ(defaults.boolean("Quorvalen.hasLaunchedBefore"), true);
    EXPECT_EQ(panel.size(), QSize(200, 100));
}

TEST_F(AppDelegateTest, ToolTipDelayIsADefaultThatAStoredValueOverrides)
{
    delegate.willFinishLaunching();
    EXPECT_EQ(defaults.integer("NSInitialToolTipDelay"), 250);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);
    // The delay is registered as a fallback and not stored, which is why a stored 800 can win.
    EXPECT_TRUE(defaults.storedKeys().empty());
    defaults.setInteger("NSInitialToolTipDelay", 800);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
}

TEST_F(AppDelegateTest, OnlyDocumentsReachTheInbox)
{
    // The inbox is shared by the process, so leftovers are taken out first.
    ScoreFileInbox::shared().takePending();
    // The extension is matched in either case, and the order of the accepted files is kept.
    delegate.openFiles({QStringLiteral("/tmp/a.quorvalen"), QStringLiteral("/tmp/notes.txt"),
                        QStringLiteral("/tmp/B.QUORVALEN")});
    EXPECT_EQ(ScoreFileInbox::shared().takePending(),
              (QStringList{QStringLiteral("/tmp/a.quorvalen"), QStringLiteral("/tmp/B.QUORVALEN")}));
}

} // namespace
} // namespace qv
