#include "App/QuorvalenApp.h"
#include "App/AudioServices.h"
#include "App/AudioSystemAlert.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/MainWindow.h"
#include "App/MainWindow/Sidebar.h"
#include "App/SingleInstance.h"
#include "App/Splash/SplashView.h"
#include "Audio/AudioFixtures.h"
#include "Backing/BackingSession.h"
#include "BackingEditor/SongEditorWindow.h"
#include "ForwardFromElsewhere.h"
#include "Help/HelpNavigation.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreWindows.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/QtTranslations.h"
#include "Shell/Windows/WindowManager.h"
#include "TestSupport/TemporaryFolder.h"
#include "Tuner/TunerView.h"

#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUuid>

#include <gtest/gtest.h>

namespace qv {
namespace {

class QuorvalenAppTest : public test::TemporaryFolderTest {
protected:
    std::unique_ptr<QuorvalenApp> makeApp()
    {
        auto audio =
            makeAudioServices(defaults, std::make_unique<test::FakeAudioSystem>(devices), folder / "samples");
        return std::make_unique<QuorvalenApp>(defaults, std::move(audio));
    }
    // Windows are deleted, not closed: closing the last one would quit.
    static void deleteMainWindow(QuorvalenApp& app) { delete app.mainWindow(); }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::vector<AudioDeviceDescription> devices;
};

TEST_F(QuorvalenAppTest, StartsWithFontsAndAppearanceThenSplashOverTheMainWindow)
{
    defaults.setText("Quorvalen.appearance", "light");
    auto app = makeApp();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    EXPECT_EQ(BrandAppearance::appliedMode(), BrandAppearance::Mode::light);
    // The design controls speak the application's texts, not their keys.
    EXPECT_NE(DesignText::text("a11y.knob.hint"), QStringLiteral("a11y.knob.hint"));

    app->launch();
    MainWindow* main = app->mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    ASSERT_NE(main->splash(), nullptr);
    EXPECT_TRUE(main->splash()->isVisible());
    EXPECT_EQ(defaults.integer("Quorvalen.launchCount"), 1);
    // The splash fades out after 2.5 s and 0.4 s of fading, and is gone.
    EXPECT_TRUE(
        QTest::qWaitFor([main] { return main->splash() == nullptr; }, 3000 + test::patientMilliseconds));
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    deleteMainWindow(*app);
}

TEST_F(QuorvalenAppTest, ATunerTabRestoredAtLaunchIsTheRealTuner)
{
    defaults.setBoolean("Quorvalen.hasLaunchedBefore", true);
    defaults.setText("Quorvalen.lastSelectedTab", "tuner");
    auto app = makeApp();
    app->launch();
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_NE(app->mainWindow()->findChild<TunerView*>(), nullptr);
    deleteMainWindow(*app);
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class QuorvalenAppInFrench : public QuorvalenAppTest {
protected:
    void SetUp() override
    {
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
    }
};

// Qt's own boxes and file dialogs speak the app's language, from the translations the
// system installs beside Qt; a folder without them leaves those texts alone, silently.
TEST_F(QuorvalenAppInFrench, QtsOwnDialogsSpeakTheAppsLanguage)
{
    const test::TerminalWatch terminal;
    EXPECT_EQ(loadQtTranslations("fr", QString::fromStdString((folder / "none").string())), nullptr);
    auto app = makeApp();
    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')).toStdString(),
              "Fermer");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString(),
              "Annuler");
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().remove(QLatin1Char('&')).trimmed().toStdString(), "Voir dans :");
    EXPECT_TRUE(terminal.lines().isEmpty()) << terminal.lines().join('\n').toStdString();
}

// The file dialog's Type column names folders, drives and links with texts Qt's own
// translations lack: the app's tables give them.
TEST_F(QuorvalenAppInFrench, TheFileDialogNamesFoldersDrivesAndLinksInTheAppsLanguage)
{
    const test::TerminalWatch terminal;
    std::filesystem::create_directory(folder / "Chansons");
    std::filesystem::create_symlink(folder / "gone.quorvalen", folder / "lien.quorvalen");
    auto app = makeApp();
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    dialog.setViewMode(QFileDialog::Detail);
    const auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const auto typeOf = [model](const QString& path) {
        const QModelIndex name = model->index(path);
        return name.siblingAtColumn(2).data().toString().toStdString();
    };
    const QString here = QString::fromStdString(folder.path().string());
    const QString chansons = here + QStringLiteral("/Chansons");
    const QString lien = here + QStringLiteral("/lien.quorvalen");
    // The dialog's model gathers the files on its own thread.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !typeOf(chansons).empty() && !typeOf(lien).empty() && !typeOf(QStringLiteral("/")).empty();
        },
        test::patientMilliseconds));
    EXPECT_EQ(typeOf(chansons), "Dossier");
    EXPECT_EQ(typeOf(lien), "Raccourci");
    EXPECT_EQ(typeOf(QStringLiteral("/")), "Disque");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString().toStdString(), "Type");
    EXPECT_TRUE(terminal.lines().isEmpty()) << terminal.lines().join('\n').toStdString();
}

TEST_F(QuorvalenAppTest, FilesOfALaterInstanceReachTheInbox)
{
    auto app = makeApp();
    const QString name = QStringLiteral("qv-app-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    app->receiveFilesFrom(first);
    ScoreFileInbox::shared().takePending();

    const QString document = QString::fromStdString((folder / "Song.quorvalen").string());
    ASSERT_EQ(
        test::forwardFromElsewhere(name, {document, QStringLiteral("notes.txt")}, test::patientMilliseconds),
        SingleInstance::Forwarding::delivered);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ScoreFileInbox::shared().pending().isEmpty(); },
                                test::patientMilliseconds));
    EXPECT_EQ(ScoreFileInbox::shared().takePending(), QStringList{document});
    const QStringList refused = ScoreFileInbox::shared().takeRefused();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.front().endsWith(QStringLiteral("notes.txt")));
    deleteMainWindow(*app);
}

// A backing track of 100,000 bars handed over by a second launch: the launch is answered at
// once, the window goes on turning its event loop while the document is read, and the
// refusal is told in the app.
TEST_F(QuorvalenAppTest, AHugeBackingTrackHandedOverKeepsTheWindowAnswering)
{
    auto app = makeApp();
    app->launch();
    const QString name = QStringLiteral("qv-app-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    app->receiveFilesFrom(first);

    BackingSong song;
    song.id = Uuid::random();
    song.title = QStringLiteral("Endless").toStdString();
    song.chart = std::get<ChordChart>(parseChartText("| C7 | F7 | C7 | G7 |", {}, Meter::fourFour));
    song.chart.bars.resize(100'000, song.chart.bars.front());
    song.style = "blues";
    const Bytes bytes = BackingTrackDocument::encode(song, std::nullopt);
    const QString path = QString::fromStdString(
        folder.write("Endless.quorvalen", std::string(bytes.begin(), bytes.end())).string());

    QString told;
    int turns = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text() + QLatin1Char('\n') + box->informativeText();
            box->accept();
        } else if (told.isEmpty()) {
            ++turns;
        }
    });
    answer.start(0);
    // A loaded machine may take its time to turn the window's events: the launch waits for it.
    ASSERT_EQ(test::forwardFromElsewhere(name, {path}, test::patientMilliseconds),
              SingleInstance::Forwarding::delivered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 3 * test::patientMilliseconds));
    EXPECT_GT(turns, 0);
    EXPECT_TRUE(told.contains(localized("backing.file.unreadable"))) << told.toStdString();
    deleteMainWindow(*app);
}

// A damaged settings file is told once the splash has gone, over the main window,
// and the application goes on with default settings.
TEST_F(QuorvalenAppTest, DamagedSettingsAreToldAfterTheSplash)
{
    folder.write("damaged/defaults.json", "{\"formatVersion\": 1, \"values\": {\"a\": ");
    DefaultsStore damaged(QString::fromStdString((folder / "damaged/defaults.json").string()));
    auto app = std::make_unique<QuorvalenApp>(
        damaged,
        makeAudioServices(damaged, std::make_unique<test::FakeAudioSystem>(devices), folder / "samples"));
    app->launch();
    MainWindow* main = app->mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->findChild<QMessageBox*>(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([main] { return main->findChild<QMessageBox*>() != nullptr; }, 10000));
    const auto* box = main->findChild<QMessageBox*>();
    EXPECT_EQ(box->text(), localized("settings.alert.damaged.title"));
    EXPECT_TRUE(box->informativeText().contains(damaged.damagedCopyPath()));
    EXPECT_EQ(damaged.integer("Quorvalen.launchCount"), 1);
    deleteMainWindow(*app);
}

// The sidebar's shortcut: Ctrl with the key left of "1" (the nearest equivalent of
// the design's Command-@ that no layout makes a shifted character).
TEST_F(QuorvalenAppTest, ControlBacktickTogglesTheSidebarOfTheMainWindow)
{
    auto app = makeApp();
    app->launch();
    MainWindow* main = app->mainWindow();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_QuoteLeft, Qt::ControlModifier);
    EXPECT_FALSE(main->content()->isSidebarShown());
    QTest::keyClick(main, Qt::Key_QuoteLeft, Qt::ControlModifier);
    EXPECT_TRUE(main->content()->isSidebarShown());
    deleteMainWindow(*app);
}

// A screen reader meets the sidebar before the tab beside it, as they stand.
TEST_F(QuorvalenAppTest, TheSidebarIsReadBeforeTheTab)
{
    auto app = makeApp();
    app->launch();
    MainWindow* main = app->mainWindow();
    QWidget* sidebar = main->content()->sidebar();
    QAccessibleInterface* split = QAccessible::queryAccessibleInterface(sidebar->parentWidget());
    ASSERT_NE(split, nullptr);
    QObject* first = nullptr;
    for (int i = 0; i < split->childCount() && !first; ++i)
        if (!split->child(i)->state().invisible)
            first = split->child(i)->object();
    EXPECT_EQ(first, sidebar);
    deleteMainWindow(*app);
}

// The Help menu's own items: the quick-help panel toggles, the shortcuts item
// turns the help window to its shortcuts page.
TEST_F(QuorvalenAppTest, HelpMenuTogglesQuickHelpAndOpensTheShortcutsPage)
{
    auto app = makeApp();
    app->launch();
    const auto action = [&app](const char* key) {
        for (const QMenu* menu : app->mainWindow()->menuBar()->findChildren<QMenu*>()) {
            for (QAction* each : menu->actions()) {
                // Items carry mnemonic markers.
                if (QString(each->text()).remove(QLatin1Char('&')) == localized(key))
                    return each;
            }
        }
        ADD_FAILURE() << key;
        return new QAction(app.get());
    };
    {
        // Opened without a line on the terminal: the panel never takes the keyboard.
        const test::TerminalWatch terminal;
        action("menu.help.quick")->trigger();
        EXPECT_TRUE(QuickHelp::shared().isPanelShown());
        action("menu.help.quick")->trigger();
        action("menu.help.quick")->trigger();
        EXPECT_TRUE(terminal.lines().isEmpty()) << terminal.lines().join('\n').toStdString();
    }
    // A panel that a desktop minimised all the same comes back at the next command.
    QWidget* panel = app->windows().window(QStringLiteral("quick-help"));
    ASSERT_NE(panel, nullptr);
    panel->showMinimized();
    action("menu.help.quick")->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isMinimized());
    EXPECT_TRUE(QuickHelp::shared().isPanelShown());
    action("menu.help.quick")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QuickHelp::shared().isPanelShown());

    HelpNavigation::shared().setSection(HelpSection::amp);
    action("menu.help.shortcuts")->trigger();
    EXPECT_EQ(HelpNavigation::shared().section(), HelpSection::shortcuts);
    QWidget* help = app->windows().window(QStringLiteral("help"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    delete help;
    deleteMainWindow(*app);
}

// Closing the help or the quick help panel only hides it: the next opening shows the same
// window, the help at the page and the place in the page it had, the panel where and as
// large as it was left.
TEST_F(QuorvalenAppTest, HelpWindowsComeBackAsTheUserLeftThem)
{
    auto app = makeApp();
    app->launch();
    WindowManager& windows = app->windows();
    HelpNavigation::shared().setSection(HelpSection::signs);
    const QPointer<QWidget> help = windows.openWindow(QStringLiteral("help"));
    ASSERT_FALSE(help.isNull());
    QApplication::processEvents();
    QScrollBar* scroll = help->findChild<QScrollArea*>(QStringLiteral("helpDetail"))->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int place = scroll->value();
    ASSERT_GT(place, 0);

    const QPointer<QWidget> panel = windows.openWindow(QStringLiteral("quick-help"));
    ASSERT_FALSE(panel.isNull());
    panel->move(123, 45);
    panel->resize(420, 300);
    help->close();
    panel->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(help.isNull());
    ASSERT_FALSE(panel.isNull());

    ASSERT_EQ(windows.openWindow(QStringLiteral("help")), help);
    EXPECT_EQ(scroll->value(), place);
    EXPECT_EQ(HelpNavigation::shared().section(), HelpSection::signs);
    ASSERT_EQ(windows.openWindow(QStringLiteral("quick-help")), panel);
    EXPECT_EQ(panel->pos(), QPoint(123, 45));
    EXPECT_EQ(panel->size(), QSize(420, 300));
    EXPECT_TRUE(QuickHelp::shared().isPanelShown());
    panel->close();
    deleteMainWindow(*app);
}

// A hung audio server is told once, in a window-modal alert that blocks nothing else.
TEST_F(QuorvalenAppTest, AudioSystemThatStopsAnsweringIsToldInOneAlert)
{
    auto app = makeApp();
    app->launch();
    emit app->audio().host->audioSystemNotAnswering();
    emit app->audio().host->audioSystemNotAnswering();
    QMessageBox* box = app->audioAlert().box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), localized("audio.error.notAnswering"));
    EXPECT_NE(box->text(), QStringLiteral("audio.error.notAnswering"));
    EXPECT_EQ(box->parentWidget(), app->mainWindow());
    EXPECT_EQ(app->mainWindow()->findChildren<QMessageBox*>().size(), 1);
    box->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->audioAlert().box(), nullptr);
    deleteMainWindow(*app);
}

// Once the sound is back the alert is out of date: it closes by itself, and a stop of the
// sound leaves an alert that is still true where it is.
TEST_F(QuorvalenAppTest, TheNotAnsweringAlertClosesWhenTheSoundRunsAgain)
{
    auto app = makeApp();
    app->launch();
    emit app->audio().host->audioSystemNotAnswering();
    QPointer<QMessageBox> box = app->audioAlert().box();
    ASSERT_NE(box, nullptr);
    emit app->audio().host->runningChanged(false);
    EXPECT_TRUE(box->isVisible());
    emit app->audio().host->runningChanged(true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(app->audioAlert().box(), nullptr);
    deleteMainWindow(*app);
}

// The song editor's window carries its song's title from its opening: a new song's, or the
// playing song's after the editor's own words.
TEST_F(QuorvalenAppTest, TheSongEditorOpensUnderItsSongsTitle)
{
    auto app = makeApp();
    app->launch();
    QWidget* blank = app->windows().openWindow(QStringLiteral("grid-editor"), std::nullopt);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->windowTitle(), localized("backing.untitled"));
    BackingSession::shared().setTitle("Boogie");
    QWidget* playing =
        app->windows().openWindow(QStringLiteral("grid-editor"), SongEditorWindow::currentSongID);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->windowTitle(), localized("backing.editor.current") + QStringLiteral(" — Boogie"));
    delete blank;
    delete playing;
    deleteMainWindow(*app);
}

// A window group opened without a value: the editor begins a new score (also on the nil id),
// the groups that need a score, a line or a song form show an empty window.
TEST_F(QuorvalenAppTest, WindowGroupsOpenedWithoutAValue)
{
    auto app = makeApp();
    app->launch();
    WindowManager& windows = app->windows();
    for (const std::optional<QUuid>& value : {std::optional<QUuid>(), std::optional<QUuid>(QUuid())}) {
        auto* editor =
            qobject_cast<ScoreEditorWindow*>(windows.openWindow(QStringLiteral("score-editor"), value));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(ScoreWindows::isPendingNewScore(editor->editor().score().id()));
        delete editor;
    }
    for (const char* group : {"score-reader", "score-sections", "backing-bass-line"}) {
        QPointer<QWidget> empty = windows.openWindow(QString::fromLatin1(group), std::nullopt);
        ASSERT_NE(empty, nullptr) << group;
        EXPECT_TRUE(empty->findChildren<QWidget*>().isEmpty()) << group;
        QTest::qWait(10);
        EXPECT_FALSE(empty.isNull()) << group;
        delete empty;
    }
    deleteMainWindow(*app);
}

TEST_F(QuorvalenAppTest, TheAboutWindowIsCentredAtEveryOpening)
{
    auto app = makeApp();
    app->launch();
    const auto centredOnScreen = [](const QWidget& window) {
        return window.frameGeometry().center() == window.screen()->availableGeometry().center();
    };
    QWidget* about = app->windows().openWindow(QStringLiteral("about"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(centredOnScreen(*about));

    // Opened again while open: the same window, back in the middle.
    about->move(about->pos() + QPoint(150, 90));
    ASSERT_FALSE(centredOnScreen(*about));
    EXPECT_EQ(app->windows().openWindow(QStringLiteral("about")), about);
    EXPECT_TRUE(centredOnScreen(*about));

    // Closed after a move, then opened again.
    about->move(about->pos() - QPoint(120, 70));
    about->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    about = app->windows().openWindow(QStringLiteral("about"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(centredOnScreen(*about));
    delete about;
    deleteMainWindow(*app);
}

} // namespace
} // namespace qv
