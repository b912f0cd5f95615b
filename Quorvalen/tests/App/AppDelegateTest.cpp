/*
 * Calls the application delegate's launch, open and terminate steps directly and checks what they
 * leave behind in the defaults, the windows, the fonts, the engines and the file inbox. The inbox
 * and the shared metronome outlive a single test, so tests empty the one and reset the other
 * themselves.
 */
#include "App/AppDelegate.h"
#include "Metronome/MetronomeEngine.h"
#include "Pedalboard/PedalboardFixture.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/ScoreFileInbox.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

class AppDelegateTest : public test::PedalboardFixture {
protected:
    // Built after the fixture's defaults and engine and destroyed before them, so both outlive the
    // delegate that is handed them.
    AppDelegate delegate{defaults, engine};
};

TEST_F(AppDelegateTest, CountsLaunchesAndFitsTheWindowOnTheFirstOnly)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    delegate.didFinishLaunching();
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 1);
    EXPECT_EQ(defaults.boolean("Quorvalen.hasLaunchedBefore"), true);
    // The frame, borders and title bar included, fills the available area.
    EXPECT_EQ(window.frameGeometry(), window.screen()->availableGeometry());

    // Back to a small size first, so that a second fit would show. The flag stored by the first
    // launch has to prevent it.
    window.resize(400, 300);
    delegate.didFinishLaunching();
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 2);
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST_F(AppDelegateTest, FitWaitsForAWindowThenGivesUp)
{
    // A tool window does not count as the window to fit, so the delegate finds none although
    // something is on screen.
    QWidget panel(nullptr, Qt::Tool);
    panel.resize(200, 100);
    panel.show();
    delegate.fitFirstWindow(2);
    // The flag is still missing when the call returns; it appears later, while qWaitFor runs the
    // event loop. Giving up is recorded like a fit, but the panel keeps its size.
    EXPECT_FALSE(defaults.contains("Quorvalen.hasLaunchedBefore"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return defaults.contains("Quorvalen.hasLaunchedBefore"); },
                                test::patientMilliseconds));
    EXPECT_EQ(defaults.boolean("Quorvalen.hasLaunchedBefore"), true);
    EXPECT_EQ(panel.size(), QSize(200, 100));
}

// The end of the application stops what sounds: the amplifier and the metronome.
TEST_F(AppDelegateTest, EndingStopsTheAmplifierAndTheMetronome)
{
    MetronomeEngine metronome(hostService, defaults, clock);
    MetronomeEngine::setShared(&metronome);
    // A shared_ptr runs its deleter even for a null pointer, so this clears the shared metronome
    // at the end of the scope, also when an assertion returns early. Declared after the metronome,
    // it runs before the metronome is destroyed.
    const std::shared_ptr<void> unshare(nullptr, [](void*) { MetronomeEngine::setShared(nullptr); });
    engine.start();
    ASSERT_TRUE(engine.isRunning()) << engine.error().toStdString();
    metronome.start();
    ASSERT_TRUE(metronome.isRunning());
    delegate.willTerminate();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(metronome.isRunning());
}

// Menus, the menu bar and tool tips are drawn in the interface font.
TEST_F(AppDelegateTest, MenusAndToolTipsTakeTheInterfaceFont)
{
    delegate.willFinishLaunching();
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The menu is never opened, so it is polished by hand to take its final font before that is
    // read.
    menu->ensurePolished();
    for (const QWidget* widget : {static_cast<QWidget*>(window.menuBar()), static_cast<QWidget*>(menu)}) {
        EXPECT_EQ(widget->font().family(), QString::fromUtf8(BrandType::family))
            << widget->metaObject()->className();
        EXPECT_EQ(widget->font().pixelSize(), 13) << widget->metaObject()->className();
    }
    EXPECT_EQ(QToolTip::font().family(), QString::fromUtf8(BrandType::family));
}

TEST_F(AppDelegateTest, ToolTipDelayIsADefaultThatAStoredValueOverrides)
{
    delegate.willFinishLaunching();
    EXPECT_EQ(defaults.integer("NSInitialToolTipDelay"), 250);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);
    // The 250 is a fallback and not a stored value, so nothing may be written. Once 800 is stored,
    // the style must answer with it without another launch step.
    EXPECT_TRUE(defaults.storedKeys().empty());
    defaults.setInteger("NSInitialToolTipDelay", 800);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
}

// Other files wait apart, so that the user is told they are no documents.
TEST_F(AppDelegateTest, DocumentsWaitInTheInboxAndOtherFilesAsRefused)
{
    // Empties what earlier tests may have left in the shared inbox, so the lists below hold only
    // this test's files.
    ScoreFileInbox::shared().takePending();
    ScoreFileInbox::shared().takeRefused();
    // The capital extension must count as a document too, and the order of arrival is kept.
    delegate.openFiles({QStringLiteral("/tmp/a.quorvalen"), QStringLiteral("/tmp/notes.txt"),
                        QStringLiteral("/tmp/B.QUORVALEN")});
    EXPECT_EQ(ScoreFileInbox::shared().takePending(),
              (QStringList{QStringLiteral("/tmp/a.quorvalen"), QStringLiteral("/tmp/B.QUORVALEN")}));
    EXPECT_EQ(ScoreFileInbox::shared().takeRefused(), QStringList{QStringLiteral("/tmp/notes.txt")});
}

// Forwarded lists cannot grow without limit: repeats are dropped, and so is what comes
// beyond the pending limit.
TEST_F(AppDelegateTest, InboxDropsRepeatsAndKeepsABoundedList)
{
    ScoreFileInbox::shared().takePending();
    QStringList flood;
    // Names repeat after maximumPending + 200, so the list has 200 distinct files more than fit
    // and 300 repeats. Both rules are needed to end at exactly the limit without duplicates.
    for (int i = 0; i < ScoreFileInbox::maximumPending + 500; ++i)
        flood << QStringLiteral("/tmp/%1.quorvalen").arg(i % (ScoreFileInbox::maximumPending + 200));
    // Sending the list three times shows that the limit holds for the whole inbox and not for each
    // message.
    for (int message = 0; message < 3; ++message)
        delegate.openFiles(flood);
    const QStringList pending = ScoreFileInbox::shared().takePending();
    ASSERT_EQ(pending.size(), ScoreFileInbox::maximumPending);
    // The first file is still in front, so what arrives beyond the limit is dropped and does not
    // push out older entries.
    EXPECT_EQ(pending.front(), QStringLiteral("/tmp/0.quorvalen"));
    EXPECT_EQ(QSet<QString>(pending.begin(), pending.end()).size(), pending.size());
}

} // namespace
} // namespace qv
