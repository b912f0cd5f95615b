/*
 * Opens the real main window against a temporary defaults file and a fake audio system, then
 * checks layout, colours, tab changes, keyboard use, help topics, text size and what survives a
 * restart. The fixture builds the services in dependency order and open() returns a shown, active
 * window. Tests drive it by mouse, by key or through the shared Navigator, and read the result
 * from the content's sidebar, detail column and banner. A restart is played by a second store,
 * state and window on the same file. Slides and window manager changes take time, so those results
 * are polled with a time limit.
 */
#include "App/MainWindow/MainWindow.h"
#include "App/MainWindow/ContentController.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/DemoBanner.h"
#include "App/MainWindow/DetailColumn.h"
#include "App/MainWindow/NavigationRow.h"
#include "App/MainWindow/Sidebar.h"
#include "App/MainWindow/TabServices.h"
#include "App/Menus/MenuCommands.h"
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioFixtures.h"
#include "Audio/AudioHostService.h"
#include "Metronome/FloatingMetronomeView.h"
#include "Metronome/MetronomeEngine.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandMusicParagraph.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/TemplateImage.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/ScalesBanner.h"
#include "Scales/ScalesView.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/LogoIcon.h"
#include "Shell/Watchdog/MonotonicClock.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Members are built in the order declared and destroyed in reverse, so this order must keep each
// object after the ones it is given: defaults before state, the device manager before the host
// service, and that before the metronome. Windows are locals of the tests and are gone before any
// of these.
class MainWindowTest : public test::TemporaryFolderTest {
protected:
    // Restart tests open a second store on this same path to read what the first one wrote.
    QString path() const { return QString::fromStdString((folder / "defaults.json").string()); }
    // Needs the fixture's constructor to have run, as that is where the shared metronome is set.
    // The caller owns the window, and letting the pointer go closes that run of it.
    std::unique_ptr<MainWindow> open()
    {
        auto window = std::make_unique<MainWindow>(state, defaults, TabServices::shared(), commands.get());
        window->show();
        window->activateWindow();
        // The menu commands ask QApplication for the active window, so it is set here directly
        // rather than left to the window manager's timing.
        QApplication::setActiveWindow(window.get());
        // An EXPECT is used because the ASSERT macros return without a value and so do not compile
        // in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    AppTab shownTab(const MainWindow& window) const { return window.content()->detail()->currentTab(); }

    DefaultsStore defaults{path()};
    AppState state{defaults};
    // Nothing fills this list, so the fake system is built from an empty one and the tests need no
    // sound hardware.
    std::vector<AudioDeviceDescription> devices;
    AudioDeviceManager deviceManager{defaults, std::make_unique<test::FakeAudioSystem>(devices)};
    AudioHostService hostService{deviceManager};
    MetronomeEngine metronome{hostService, defaults, MonotonicClock::steady()};
    // The body runs after all the members are built, commands included. Each test has a fixture of
    // its own, so the shared metronome is set anew to that fixture's engine before a window opens.
    MainWindowTest()
    {
        hostService.host().startOffline(48000, 256);
        MetronomeEngine::setShared(&metronome);
    }
    // Leaves the other handlers empty, so tab changes are the one application command wired up.
    // They take the same Navigator route that some tests use directly. It is static, so the member
    // initializer below can call it without relying on other members.
    static AppCommandHandlers navigationOnly()
    {
        AppCommandHandlers handlers;
        handlers.navigate = [](AppTab tab) { Navigator::shared().requestTab(tab); };
        return handlers;
    }
    // The window is passed as a function, so the commands can look up the active one at the time
    // they need it instead of keeping the one from construction.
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
        // The defaults file starts empty, which counts as a first launch, so Scales is the row
        // selected.
        EXPECT_EQ(sidebar->row(tab)->isSelected(), tab == AppTab::scales);
        // One element per row: its title and icon are not read again as children.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(sidebar->row(tab));
        // An ASSERT, because the lines after it use the pointer.
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        // Children may exist in the accessibility tree, but each must report itself invisible so
        // that a screen reader skips it.
        for (int i = 0; i < spoken->childCount(); ++i)
            EXPECT_TRUE(spoken->child(i)->state().invisible)
                << spoken->child(i)->text(QAccessible::Name).toStdString();
    }
    // The selection mark sits on the selected row, 12 points in, 22 points high.
    const QRect mark = sidebar->markGeometry();
    const QRect row = sidebar->row(AppTab::scales)->geometry();
    EXPECT_EQ(mark.height(), 22);
    EXPECT_EQ(mark.left(), row.left() + 12);
    EXPECT_EQ(mark.center().y(), row.center().y());
    // After the 12-point padding, the 4-point mark column and 12 points of spacing
    // comes the 28-point icon, then 12 points, then the title; the header's logo
    // and title line up with them.
    for (const AppTab tab : allAppTabs) {
        NavigationRow* each = sidebar->row(tab);
        // Positions are mapped to the sidebar because icon, title and logo have different parents,
        // and their own x values would not share an origin.
        const auto x = [sidebar](const QWidget* widget) { return widget->mapTo(sidebar, QPoint(0, 0)).x(); };
        const QWidget* icon = each->findChild<BrandIconCircle*>();
        const QWidget* title = each->findChild<QLabel*>();
        // 12 + 4 + 12 gives 28 to the icon's left edge, and 28 + 28 + 12 gives 68 to the title.
        EXPECT_EQ(x(icon) - x(each), 28);
        EXPECT_EQ(icon->width(), 28);
        EXPECT_EQ(x(title) - x(each), 68);
        const QWidget* logo = sidebar->findChild<LogoIcon*>();
        const QWidget* name = logo->parentWidget()->findChild<QLabel*>();
        // Centres are compared, not left edges, so the logo may be wider or narrower than the
        // icons and still line up.
        EXPECT_EQ(x(logo) + logo->width() / 2, x(icon) + icon->width() / 2);
        EXPECT_EQ(x(name), x(title));
    }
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
        // Looked up again in each round by its object name, so the check follows whatever view the
        // detail column shows then.
        const auto* description = window->content()->detail()->currentView()->findChild<BrandMusicParagraph*>(
            QStringLiteral("scaleDescription"));
        // Resolving the colour for the widget must give the same value as resolving it for the
        // scheme.
        EXPECT_EQ(BrandColor::text().color(description), text);
        const QImage image = test::renderWidget(*window);
        // Only a null image fails. The picture is not compared with a reference, and the result of
        // saving it is not checked.
        EXPECT_FALSE(image.isNull());
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
        image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/main-window-%1.png")
                       .arg(QString::fromUtf8(BrandAppearance::rawValue(mode).data())));
    }
}

TEST_F(MainWindowTest, DemoBannerSlidesOutAndBackIn)
{
    auto window = open();
    DemoBanner* banner = window->content()->demoBanner();
    // The size hint gives the full height on its own, whatever height a slide has reached, so it
    // can be compared before and after.
    const int fullHeight = banner->sizeHint().height();
    EXPECT_EQ(banner->height(), fullHeight);
    window->content()->showBanner(false, true);
    // The banner stays visible while it slides and is hidden at the end, so the end has to be
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([banner] { return !banner->isVisible(); }, test::patientMilliseconds));
    window->content()->showBanner(true, true);
    // Showing works the other way round: the banner is visible as soon as the call returns, and
    // its height reaches the full value later.
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([banner, fullHeight] { return banner->height() == fullHeight; },
                                test::patientMilliseconds));
}

TEST_F(MainWindowTest, PartsOfTheWindowReportTheirQuickHelpTopics)
{
    auto window = open();
    // QuickHelp is shared by the whole process, so the panel is switched on here and off again at
    // the end, which keeps the setting out of later tests.
    QuickHelp::shared().setPanelShown(true);
    // sendEvent delivers the event before it returns, so the topic can be read on the next line.
    // No real pointer is moved, and no Leave is sent between widgets: each Enter has to replace
    // the topic before it.
    const auto hover = [](QWidget* widget) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget, &enter);
        return QuickHelp::shared().shownTopic();
    };
    Sidebar* sidebar = window->content()->sidebar();
    // The topic's last word differs from the tab's name in code: the transcription tab reports
    // "partitions".
    EXPECT_EQ(hover(sidebar->row(AppTab::transcription)), QStringLiteral("guide.start.tabs.partitions"));
    // The logo's parent is the header, and it answers for the sidebar as a whole.
    EXPECT_EQ(hover(sidebar->findChild<LogoIcon*>()->parentWidget()),
              QStringLiteral("guide.start.window.sidebar"));
    EXPECT_EQ(hover(window->content()->demoBanner()), QStringLiteral("guide.start.window.demo"));
    EXPECT_EQ(hover(window->content()->metronomePanel()), QStringLiteral("guide.start.window.metronome"));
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
        // Starting from full transparency means any pixel with alpha above zero was painted by the
        // call below.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TemplateImage::paint(painter, name, QRectF(0, 0, 32, 32), Qt::white);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // The image has 32 * 32 = 1024 pixels. A name that draws nothing gives 0 and fails, and a
        // few stray pixels do not pass either.
        EXPECT_GT(painted, 20) << name;
    }
}

TEST_F(MainWindowTest, LastTabIsRememberedAcrossARestart)
{
    // Without this flag the restart would count as a first launch and open Scales, whatever tab
    // was stored.
    defaults.setBoolean("Quorvalen.hasLaunchedBefore", true);
    {
        // The inner block ends this window's life before the second one is built, as quitting
        // would.
        auto window = open();
        Sidebar* sidebar = window->content()->sidebar();
        QTest::mouseClick(sidebar->row(AppTab::amp), Qt::LeftButton);
        EXPECT_EQ(shownTab(*window), AppTab::amp);
        // The open tab's row is spoken as selected, the others not.
        const auto selected = [&](AppTab tab) {
            return QAccessible::queryAccessibleInterface(sidebar->row(tab))->state().selected;
        };
        EXPECT_TRUE(selected(AppTab::amp));
        EXPECT_FALSE(selected(AppTab::scales));
        // A click on the row of the tab shown keeps it selected.
        QTest::mouseClick(sidebar->row(AppTab::amp), Qt::LeftButton);
        EXPECT_TRUE(selected(AppTab::amp));
        EXPECT_FALSE(selected(AppTab::scales));
    }
    // The fixture's own store is still alive at this point, so the choice of amp must have reached
    // the file without waiting for that store's destructor.
    DefaultsStore reopened(path());
    AppState restoredState(reopened);
    // A window can be built without menu commands. It is not shown here either: the stored tab
    // must be in place as soon as the constructor returns.
    MainWindow restarted(restoredState, reopened, TabServices::shared(), nullptr);
    EXPECT_EQ(restarted.controller().selectedTab(), AppTab::amp);
    EXPECT_EQ(restarted.content()->detail()->currentView()->objectName(), QStringLiteral("AmpTabView"));
}

TEST_F(MainWindowTest, LeftTabSlidesOutThenEnds)
{
    auto window = open();
    // Scales leaves towards the trailing edge, the other tabs towards the leading one.
    const std::pair<AppTab, int> moves[] = {{AppTab::tuner, +1}, {AppTab::amp, -1}};
    for (const auto& [next, direction] : moves) {
        // A QPointer turns null when its widget is deleted, which is how the end of the slide is
        // recognised.
        QPointer<QWidget> left = window->content()->detail()->currentView();
        Navigator::shared().requestTab(next);
        ASSERT_FALSE(left.isNull());
        EXPECT_NE(window->content()->detail()->currentView(), left.data());
        // Old and new tab exist side by side during the slide. The old one still shows but must
        // not take clicks any more.
        EXPECT_TRUE(left->isVisible());
        EXPECT_TRUE(left->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(
            QTest::qWaitFor([&left, direction] { return left.isNull() || left->x() * direction > 0; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&left] { return left.isNull(); }, 5000));
    }
}

TEST_F(MainWindowTest, QuickTabChangesLeaveOnlyTheLastTab)
{
    auto window = open();
    DetailColumn* detail = window->content()->detail();
    // No events are processed between the two requests, so the tuner is replaced while Scales may
    // still be on its way out.
    Navigator::shared().requestTab(AppTab::tuner);
    QPointer<QWidget> tuner = detail->currentView();
    Navigator::shared().requestTab(AppTab::amp);
    EXPECT_TRUE(QTest::qWaitFor([&tuner] { return tuner.isNull(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [detail] { return detail->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 2; }, 5000))
        << "the backdrop and the shown tab";
    // The remaining tab must be at rest, with no offset and no graphics effect left over from the
    // interrupted slides.
    EXPECT_EQ(detail->currentView()->pos(), QPoint(0, 0));
    EXPECT_EQ(detail->currentView()->graphicsEffect(), nullptr);
}

TEST_F(MainWindowTest, WindowPlaceIsRememberedAcrossARestart)
{
    const QRect place(120, 90, 1300, 760);
    {
        auto window = open();
        window->setGeometry(place);
        // The window manager may apply a geometry later than the call, so the frame is polled
        // before anything builds on it.
        EXPECT_TRUE(QTest::qWaitFor([&window, place] { return window->geometry() == place; }, 2000));
        // Maximising keeps the frame the window had.
        window->showMaximized();
        // Waiting for a change makes sure the window really was maximised when it closed.
        // Otherwise the stored frame would prove nothing.
        EXPECT_TRUE(QTest::qWaitFor([&window, place] { return window->geometry() != place; }, 2000));
    }
    DefaultsStore reopened(path());
    // Stored as position, then size: the values of place, not those of the maximised window.
    EXPECT_EQ(reopened.text("Quorvalen.window.main"), "{{120, 90}, {1300, 760}}");
    AppState restoredState(reopened);
    MainWindow restarted(restoredState, reopened, TabServices::shared(), nullptr);
    restarted.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&restarted));
    // On a screen too small for it the frame comes back fitted to the screen's free area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame ends at x = 120 + 1300 = 1420 and y = 90 + 760 = 850. A free area of 1280 by 800
    // from the origin cannot hold it, so the other branch applies there.
    if (area.contains(place)) {
        EXPECT_TRUE(QTest::qWaitFor([&restarted, place] { return restarted.geometry() == place; }, 2000));
    } else {
        // frameGeometry includes the title bar and borders, so the decorations must fit the area
        // as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(restarted.frameGeometry()); }, 2000));
    }
}

TEST_F(MainWindowTest, F10AndAltLettersOpenTheMenus)
{
    auto window = open();
    QMenuBar* bar = window->menuBar();
    // Every title has a letter of its own.
    QStringList keys;
    for (const QAction* title : bar->actions()) {
        // Gives Alt plus the letter after the & in the title, or an empty sequence when there is
        // none.
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        EXPECT_FALSE(mnemonic.isEmpty()) << title->text().toStdString();
        EXPECT_FALSE(keys.contains(mnemonic.toString())) << title->text().toStdString();
        keys << mnemonic.toString();
    }
    // Null when no popup is open or when the popup is not a menu, so it serves for both waiting
    // and checking.
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    QTest::keyClick(window.get(), Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 2000));
    EXPECT_EQ(openMenu()->menuAction(), bar->actions().first());
    openMenu()->close();
    // An open popup takes the keyboard, so the next key must wait until this one is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }, 2000));

    QAction* file = bar->actions().at(1);
    QTest::keySequence(window.get(), QKeySequence::mnemonic(file->text()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 2000));
    EXPECT_EQ(openMenu()->menuAction(), file);
    // Inside the menu too, each item has a letter of its own.
    QStringList items;
    for (const QAction* item : openMenu()->actions()) {
        // Separators have no text and would fail the check for a letter.
        if (item->isSeparator())
            continue;
        const QString key = QKeySequence::mnemonic(item->text()).toString();
        EXPECT_FALSE(key.isEmpty());
        EXPECT_FALSE(items.contains(key));
        items << key;
    }
    openMenu()->close();
}

// The keys marked 1 to 5 switch tabs under Ctrl, by their digits or, on AZERTY, by the
// & é " ' ( they type unshifted.
TEST_F(MainWindowTest, ControlDigitsSwitchTabs)
{
    auto window = open();
    // The order makes every step a real change: from Scales to amp, backing, tuner, transcription
    // and back to Scales. The AZERTY round then starts from Scales again.
    const struct {
        Qt::Key digit, azerty;
        AppTab tab;
    } cases[] = {{Qt::Key_3, Qt::Key_QuoteDbl, AppTab::amp},
                 {Qt::Key_5, Qt::Key_ParenLeft, AppTab::backing},
                 {Qt::Key_2, Qt::Key_Eacute, AppTab::tuner},
                 {Qt::Key_4, Qt::Key_Apostrophe, AppTab::transcription},
                 {Qt::Key_1, Qt::Key_Ampersand, AppTab::scales}};
    for (const bool azerty : {false, true})
        for (const auto& c : cases) {
            QTest::keyClick(window.get(), azerty ? c.azerty : c.digit, Qt::ControlModifier);
            EXPECT_EQ(shownTab(*window), c.tab) << (azerty ? "AZERTY" : "digit");
            // The floating metronome is hidden on the backing tab alone.
            EXPECT_EQ(window->content()->metronomePanel()->isVisible(), c.tab != AppTab::backing);
        }
}

// A user without a mouse moves through the controls with Tab and back with Shift+Tab.
TEST_F(MainWindowTest, TabAndShiftTabMoveTheFocusBetweenControls)
{
    auto window = open();
    // Both fields belong to the tab's view, which deletes them. With two of them there is at least
    // one other control for Tab to reach.
    auto* field = new QLineEdit(window->content()->detail()->currentView());
    auto* other = new QLineEdit(window->content()->detail()->currentView());
    field->show();
    other->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    // Any control may come next, not just the second field, so Shift+Tab is sent to whichever one
    // has the focus.
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, field);
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(MainWindowTest, TextSizeScalesTheTabContent)
{
    auto window = open();
    auto* scales = qobject_cast<ScalesView*>(window->content()->detail()->currentView());
    ASSERT_NE(scales, nullptr);
    const auto* description = scales->findChild<BrandMusicParagraph*>(QStringLiteral("scaleDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_DOUBLE_EQ(description->options().scale, 1);
    // Heights are taken before the size changes, since the same widgets are measured again
    // afterwards.
    const int descriptionHeight = description->sizeHint().height();
    const auto facts = scales->banner()->findChildren<BrandMusicLabel*>();
    ASSERT_FALSE(facts.isEmpty());
    const int factHeight = facts.back()->sizeHint().height();
    state.setTextSize(TextSize::xlarge);
    // The open Scales tab re-lays at once: 13 pt texts become 19.5, drawn at 20.
    EXPECT_DOUBLE_EQ(scales->contentFontScale(), 1.5);
    EXPECT_DOUBLE_EQ(description->options().scale, 1.5);
    // The bound is 1.3 and not 1.5, because wrapping and rounded font sizes keep heights from
    // growing by the exact factor. A height of 20 must come out above 26.
    EXPECT_GT(description->sizeHint().height(), descriptionHeight * 1.3);
    EXPECT_GT(facts.back()->sizeHint().height(), factHeight * 1.3);
    EXPECT_DOUBLE_EQ(window->content()->contentFontScale(), 1.5);
    // The view is known here only as a QWidget, so its scale is read as a property by name.
    EXPECT_DOUBLE_EQ(window->content()->detail()->currentView()->property("contentFontScale").toDouble(),
                     1.5);
    // A tab opened after the change must start at the new scale, not only the one that was open.
    Navigator::shared().requestTab(AppTab::tuner);
    EXPECT_DOUBLE_EQ(window->content()->detail()->currentView()->property("contentFontScale").toDouble(),
                     1.5);
}

} // namespace
} // namespace qv
