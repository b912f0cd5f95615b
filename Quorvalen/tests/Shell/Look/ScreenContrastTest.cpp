// Every tab and window of the application, in both appearances, read for the
// contrast of its texts and control marks: what the design's contrast rule asks of
// each screen is checked on the screens themselves, so that a label that keeps the
// wrong scheme's colour or a mark that fades into its panel is found.
#include "ContrastSurvey.h"

#include "App/ScreensAppFixture.h"

#include "About/AboutView.h"
#include "App/MainWindow/ContentView.h"
#include "Metronome/FloatingMetronomeView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowController.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "ScoreExport/ExportFixtures.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Settings/SettingsView.h"
#include "Shell/Navigation/AppTab.h"
#include "Shell/Windows/WindowManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = BrandAppearance::Mode;

class ScreenContrastTest : public test::ScreensAppTest, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override
    {
        defaults.setText(std::string(BrandAppearance::storageKey),
                         std::string(BrandAppearance::rawValue(GetParam())));
        test::ScreensAppTest::SetUp();
    }

    void TearDown() override
    {
        app->audio().pedalboard->stop();
        // The other windows hold on to this application's services: they go with it.
        for (const char* id : {"settings", "about", "help", "plugins-window", "pedalboard-window"})
            delete app->windows().window(QString::fromLatin1(id));
        for (QWidget* reader : app->windows().groupWindows(ScoreWindows::readerGroup))
            delete reader;
        test::LaunchedAppTest::TearDown();
    }

    // Reads `window` (or the part `within`) as it shows now, under `screen`.
    void read(const QString& screen, QWidget& window, const QWidget* within = nullptr)
    {
        QApplication::processEvents();
        for (const test::ContrastReading& reading : test::surveyContrast(window, within))
            if (reading.isLow())
                low.push_back(mode + QStringLiteral(" ") + screen + QStringLiteral(": ")
                              + reading.description());
    }

    void readWindow(const QString& id)
    {
        QWidget* window = app->windows().openWindow(id);
        ASSERT_NE(window, nullptr) << id.toStdString();
        read(id, *window);
        window->close();
    }

    void readSegments(const QString& screen, QWidget& window, const BrandSegment& segment)
    {
        for (QWidget* cell : segment.cells()) {
            QTest::mouseClick(cell, Qt::LeftButton);
            read(screen + QStringLiteral(" ") + segment.selection().toString(), window);
        }
    }

    void readEveryScreen()
    {
        MainWindow& main = *app->mainWindow();
        // Wide as on a desktop screen and tall enough for every tab's page to show whole,
        // without scrolling: the test's screen is smaller, so the window opened fitted to it.
        main.resize(pageWidth, pageHeight);
        FloatingMetronomeView* metronome = main.content()->metronomePanel();
        ASSERT_NE(metronome, nullptr);
        // The metronome floats over the tabs: each is read on its own.
        for (const AppTab tab : allAppTabs) {
            showTab(tab);
            const bool metronomeShown = metronome->isVisible();
            metronome->hide();
            read(QString::fromLatin1(appTabInfo(tab).rawValue), main);
            metronome->setVisible(metronomeShown);
        }
        // The Amp tab with the amplifier switched off shows its own page.
        showTab(AppTab::amp);
        app->audio().pedalboard->stop();
        metronome->hide();
        read(QStringLiteral("amp off"), main);
        startAmplifier();

        showTab(AppTab::scales);
        metronome->show();
        read(QStringLiteral("metronome"), main, metronome);

        auto* settings = qobject_cast<SettingsView*>(app->windows().openWindow(QStringLiteral("settings")));
        ASSERT_NE(settings, nullptr);
        for (const auto section : {SettingsView::Section::general, SettingsView::Section::audio,
                                   SettingsView::Section::appearance}) {
            settings->showSection(section);
            read(QStringLiteral("settings %1").arg(static_cast<int>(section)), *settings);
        }
        settings->close();

        auto* about = app->windows().openWindow(QStringLiteral("about"))->findChild<AboutView*>();
        if (about == nullptr)
            about = qobject_cast<AboutView*>(app->windows().window(QStringLiteral("about")));
        ASSERT_NE(about, nullptr);
        readSegments(QStringLiteral("about"), *about->window(), *about->tabSelector());
        about->window()->close();

        readWindow(QStringLiteral("help"));
        readWindow(QStringLiteral("plugins-window"));

        QWidget* pedals = app->windows().openWindow(QStringLiteral("pedalboard-window"));
        auto* content = pedals->findChild<PedalWindowContent*>();
        ASSERT_NE(content, nullptr);
        for (const auto board :
             {PedalWindowController::BoardMode::pedalboard, PedalWindowController::BoardMode::category}) {
            content->controller().setMode(board);
            read(QStringLiteral("pedalboard-window %1").arg(static_cast<int>(board)), *pedals);
        }
        pedals->close();

        const Score score = test::writtenScore("Contrast", 4);
        ASSERT_TRUE(ScoreLibrary::shared().save(score));
        showTab(AppTab::transcription);
        metronome->hide();
        read(QStringLiteral("library with a score"), main);
        ScoreWindows::openReader(app->windows(), score);
        const auto readers = app->windows().groupWindows(ScoreWindows::readerGroup);
        ASSERT_FALSE(readers.empty());
        auto* reader = qobject_cast<ScoreReaderWindow*>(readers.back());
        ASSERT_NE(reader, nullptr);
        read(QStringLiteral("reader"), *reader);
        ASSERT_NE(reader->exportButton(), nullptr);
        reader->exportButton()->click();
        ASSERT_NE(reader->exportButton()->sheet(), nullptr);
        read(QStringLiteral("export sheet"), *reader->exportButton()->sheet()->window());
        reader->exportButton()->sheet()->close();
        reader->close();
        ScoreLibrary::shared().remove(score);
    }

    static constexpr int pageWidth = 1440;
    static constexpr int pageHeight = 2400;
    QString mode;
    QStringList low;
};

TEST_P(ScreenContrastTest, EveryTextAndMarkMeetsTheContrastRuleBeforeAndAfterTheAppearanceChanges)
{
    const Mode first = GetParam();
    const Mode second = first == Mode::dark ? Mode::light : Mode::dark;
    mode = QString::fromLatin1(BrandAppearance::rawValue(first).data());
    readEveryScreen();
    BrandAppearance::apply(second);
    mode = QString::fromLatin1(BrandAppearance::rawValue(first).data()) + QStringLiteral("→")
           + QString::fromLatin1(BrandAppearance::rawValue(second).data());
    readEveryScreen();
    BrandAppearance::apply(first);
    EXPECT_TRUE(low.isEmpty()) << low.size() << " low readings:\n"
                               << low.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothAppearances, ScreenContrastTest, ::testing::Values(Mode::dark, Mode::light),
                         [](const auto& info) { return std::string(BrandAppearance::rawValue(info.param)); });

} // namespace
} // namespace qv
