/*
 * Drives a real main window, shown and active, through its sidebar, keys, banner and text size,
 * and reads the results from the widgets themselves. A key goes from the menu commands to the
 * shared Navigator, and the window's detail column follows. The fixture's store, state and
 * commands outlive the window that a test opens, so a restart can be played by building a second
 * store, state and window on the same file.
 */
#include "Shell/MainWindow.h"
#include "Help/QuickHelp.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/TemplateImage.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/MainWindow/ContentController.h"
#include "Shell/MainWindow/ContentView.h"
#include "Shell/MainWindow/DemoBanner.h"
#include "Shell/MainWindow/DetailColumn.h"
#include "Shell/MainWindow/LogoIcon.h"
#include "Shell/MainWindow/NavigationRow.h"
#include "Shell/MainWindow/Navigator.h"
#include "Shell/MainWindow/Sidebar.h"
#include "Shell/MainWindow/TabServices.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Menus/MenuCommands.h"
#include "Shell/Placeholder/PlaceholderPanel.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class MainWindowTest : public test::TemporaryFolderTest {
protected:
    QString path() const { return QString::fromStdString((folder / "defaults.json").string()); }
    // The commands below look for their target through QApplication::activeWindow(), hence the
    // explicit activation. The exposure is checked with EXPECT, as an ASSERT cannot stand in a
    // function that returns a value.
    std::unique_ptr<MainWindow> open()
    {
        auto window = std::make_unique<MainWindow>(state, defaults, TabServices::shared(), commands.get());
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    AppTab shownTab(const MainWindow& window) const { return window.content()->detail()->currentTab(); }

    // Members are built in the order they are declared: the state needs the store, so the store
    // stays above it.
    DefaultsStore defaults{path()};
    AppState state{defaults};
    // Fills in the tab command alone; the request goes through the shared Navigator, not straight
    // to the window.
    static AppCommandHandlers navigationOnly()
    {
        AppCommandHandlers handlers;
        handlers.navigate = [](AppTab tab) { Navigator::shared().requestTab(tab); };
        return handlers;
    }
    std::unique_ptr<MenuCommands> commands = std::make_unique<MenuCommands>(
        navigationOnly(), FocusedValuesRegistry::shared(), [] { return QApplication::activeWindow(); });
};

TEST_F(MainWindowTest, SidebarFiveRowsAndTabsRender)
{
    auto window = open();
    EXPECT_EQ(window->objectName(), QStringLiteral("main"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvalen"));
    EXPECT_EQ(window->minimumSize(), QSize(1200, 700));
    Sidebar* sidebar = window->content()->sidebar();
    EXPECT_GE(sidebar->width(), Sidebar::minimumWidth);
    for (const AppTab tab : allAppTabs) {
        EXPECT_EQ(sidebar->row(tab)->height(), 42);
        // A new store has no launch flag, so the window starts on the scales tab.
        EXPECT_EQ(sidebar->row(tab)->isSelected(), tab == AppTab::scales);
    }
    // The selection mark sits on the selected row, 12 points in, 22 points high.
    const QRect mark = sidebar->markGeometry();
    const QRect row = sidebar->row(AppTab::scales)->geometry();
    EXPECT_EQ(mark.height(), 22);
    EXPECT_EQ(mark.left(), row.left() + 12);
    // With a row 42 high and a mark 22 high, the integer centres meet at 20 below the row's top
    // when the mark starts 10 below it.
    EXPECT_EQ(mark.center().y(), row.center().y());
    EXPECT_TRUE(window->content()->demoBanner()->isVisible());
    // As the application does at start-up: colours follow the appearance.
    BrandAppearance::setAdaptive(true);
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // The widgets take the new palette from events, as in the running application.
        QApplication::processEvents();
        // Texts take the scheme's colours, also after switching back and forth.
        const QColor text = BrandColor::text().color(BrandAppearance::currentScheme());
        EXPECT_EQ(sidebar->row(AppTab::scales)->findChild<QLabel*>()->palette().color(QPalette::WindowText),
                  text);
        EXPECT_EQ(window->content()->detail()->currentView()->findChild<QLabel*>()->palette().color(
                      QPalette::WindowText),
                  text);
        const QImage image = test::renderWidget(*window);
        EXPECT_FALSE(image.isNull());
        // The pictures are kept for a person to look at, one per appearance; the test itself asks
        // no more than that the image is not null.
        image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/main-window-%1.png")
                       .arg(QString::fromUtf8(BrandAppearance::rawValue(mode).data())));
    }
}

TEST_F(MainWindowTest, DemoBannerSlidesOutAndBackIn)
{
    auto window = open();
    DemoBanner* banner = window->content()->demoBanner();
    const int fullHeight = banner->sizeHint().height();
    EXPECT_EQ(banner->height(), fullHeight);
    window->content()->showBanner(false, true);
    EXPECT_TRUE(QTest::qWaitFor([banner] { return !banner->isVisible(); }, test::patientMilliseconds));
    window->content()->showBanner(true, true);
    // The banner is visible again at once, and its height then grows back; on the way out it is
    // the hiding that comes late, hence the two different waits.
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([banner, fullHeight] { return banner->height() == fullHeight; },
                                test::patientMilliseconds));
}

TEST_F(MainWindowTest, PartsOfTheWindowReportTheirQuickHelpTopics)
{
    auto window = open();
    QuickHelp::shared().setPanelShown(true);
    const auto hover = [](QWidget* widget) {
        // Sent straight to the widget, the event is handled before sendEvent() returns, so the
        // topic can be read at once and the real pointer plays no part.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget, &enter);
        return QuickHelp::shared().shownTopic();
    };
    Sidebar* sidebar = window->content()->sidebar();
    EXPECT_EQ(hover(sidebar->row(AppTab::transcription)), QStringLiteral("guide.start.tabs.partitions"));
    EXPECT_EQ(hover(sidebar->findChild<LogoIcon*>()->parentWidget()),
              QStringLiteral("guide.start.window.sidebar"));
    EXPECT_EQ(hover(window->content()->demoBanner()), QStringLiteral("guide.start.window.demo"));
    EXPECT_EQ(hover(window->content()->metronomePanel()), QStringLiteral("guide.start.window.metronome"));
    // The help object is shared by the process: a panel left shown would carry over into the next
    // test.
    QuickHelp::shared().setPanelShown(false);
}

// The sidebar's icons are found among the resources and the footer's among the symbols.
TEST_F(MainWindowTest, SidebarIconsAreFound)
{
    std::vector<std::string> names{"questionmark", "info"};
    for (const AppTab tab : allAppTabs)
        names.push_back("icone-" + std::string(appTabInfo(tab).iconName));
    for (const auto& name : names) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // On a transparent picture, what is painted can be counted by its alpha. More than 20 of
        // the 1024 pixels must be touched, which a stray dot would not reach.
        TemplateImage::paint(painter, name, QRectF(0, 0, 32, 32), Qt::white);
        painter.end();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(painted, 20) << name;
    }
}

TEST_F(MainWindowTest, LastTabIsRememberedAcrossARestart)
{
    // Without this flag the launch counts as the first and starts on scales, whatever tab is
    // stored.
    defaults.setBoolean("Quorvalen.hasLaunchedBefore", true);
    {
        auto window = open();
        QTest::mouseClick(window->content()->sidebar()->row(AppTab::amp), Qt::LeftButton);
        EXPECT_EQ(shownTab(*window), AppTab::amp);
    }
    // The fixture's own store is still alive here, so the tab must have reached the file already,
    // not just that store's memory.
    DefaultsStore reopened(path());
    AppState restoredState(reopened);
    MainWindow restarted(restoredState, reopened, TabServices::shared(), nullptr);
    EXPECT_EQ(restarted.controller().selectedTab(), AppTab::amp);
    EXPECT_EQ(restarted.content()->detail()->currentView()->objectName(), QStringLiteral("AmpTabView"));
}

TEST_F(MainWindowTest, ControlDigitsSwitchTabs)
{
    auto window = open();
    // Scales comes last because the window opens on it: in this order each key has a change of tab
    // to make.
    const std::pair<Qt::Key, AppTab> cases[] = {{Qt::Key_3, AppTab::amp},
                                                {Qt::Key_5, AppTab::backing},
                                                {Qt::Key_2, AppTab::tuner},
                                                {Qt::Key_4, AppTab::transcription},
                                                {Qt::Key_1, AppTab::scales}};
    for (const auto& [key, tab] : cases) {
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
        EXPECT_EQ(shownTab(*window), tab);
        EXPECT_EQ(window->content()->metronomePanel()->isVisible(), tab != AppTab::backing);
    }
}

TEST_F(MainWindowTest, PlainTabIsSwallowedButNotInATextField)
{
    auto window = open();
    // Two fields, so that Tab has somewhere to go. Children added to a visible parent stay hidden
    // until shown, and a hidden field cannot take the focus.
    auto* field = new QLineEdit(window->content()->detail()->currentView());
    auto* other = new QLineEdit(window->content()->detail()->currentView());
    field->show();
    other->show();
    // The sidebar gets a focus policy here, to serve as a focused widget that is not a text field.
    QWidget* focusable = window->content()->sidebar();
    focusable->setFocusPolicy(Qt::StrongFocus);
    focusable->setFocus();
    QTest::keyClick(focusable, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), focusable);
    QTest::keyClick(focusable, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), focusable);

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), field);
}

TEST_F(MainWindowTest, TextSizeScalesTheTabContent)
{
    auto window = open();
    state.setTextSize(TextSize::xlarge);
    EXPECT_DOUBLE_EQ(window->content()->contentFontScale(), 1.5);
    EXPECT_DOUBLE_EQ(window->content()->detail()->currentView()->property("contentFontScale").toDouble(),
                     1.5);
    // The size was set before this tab came up: a view shown later has to get the same scale.
    Navigator::shared().requestTab(AppTab::tuner);
    EXPECT_DOUBLE_EQ(window->content()->detail()->currentView()->property("contentFontScale").toDouble(),
                     1.5);
}

} // namespace
} // namespace qv
