#include "App/QuorvalenApp.h"

#include "Amp/AmpPageServices.h"
#include "App/AppDelegate.h"
#include "App/AudioServices.h"
#include "App/AudioSystemAlert.h"
#include "App/FirstFrame.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/MainWindow.h"
#include "App/MainWindow/TabServices.h"
#include "App/Notices/SettingsFileNotice.h"
#include "App/SampleLoadAlert.h"
#include "App/SingleInstance.h"
#include "App/Splash/SplashTexts.h"
#include "App/StartupLog.h"
#include "Backing/BackingSession.h"
#include "Backing/BackingSessionSetup.h"
#include "Notation/DrumVisibilitySetting.h"
#include "PedalWindow/PedalWindowServices.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/ScalesPlayer.h"
#include "Scores/ScoresServices.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/QtTranslations.h"
#include "Shell/State/AppState.h"
#include "Shell/Windows/AlertReading.h"
#include "Shell/Windows/AlertTitleFit.h"
#include "Shell/Windows/FileDialogFit.h"
#include "Shell/Windows/WindowManager.h"
#include "Tuner/TunerServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QTimer>

namespace qv {

QuorvalenApp::QuorvalenApp(DefaultsStore& defaults, std::unique_ptr<AudioServices> audio, QObject* parent)
    : QObject(parent), defaults_(defaults), audio_(std::move(audio)),
      delegate_(new AppDelegate(defaults, *audio_->pedalboard, this)), windows_(new WindowManager(this)),
      audioAlert_(new AudioSystemAlert(this)),
      settingsNotice_(new SettingsFileNotice(
          defaults,
          [this](const SettingsAlert& alert) { SettingsFileNotice::presentMessageBox(mainWindow(), alert); },
          this))
{
    // Colour tokens with a light variant follow the appearance from the first view on,
    // and the controls' own words and decimal mark come from the application's language.
    BrandAppearance::setAdaptive(true);
    DesignText::setLookup(
        [](std::string_view key) { return Localizer::shared().translation(key).value_or(std::string()); });
    DesignText::setDecimalMark(decimalMark());
    // Qt's own dialogs speak the same language as the application's tables, and its file
    // dialogs and alerts open wide enough for their columns and titles, with their texts as
    // written and their signs left to the words beside them.
    installQtTranslations(Localizer::shared());
    new FileDialogFit(this);
    new AlertTitleFit(this);
    new AlertReading(this);
    // The main window's floating metronome and the tab rules reach the one metronome.
    MetronomeEngine::setShared(audio_->metronome.get());
    backing_ = makeApplicationBackingSession(defaults_, *audio_->host, *audio_->samples);
    BackingSession::setShared(backing_.get());
    installDrumVisibilitySetting(defaults_);
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    delegate_->willFinishLaunching();
    appState_ = std::make_unique<AppState>(defaults_);
    EnginesScalesPlayer::shared().bind(audio_->notes.get(), audio_->chords.get());
    makeMenuCommands();
    registerScenes();
    registerWindowGroups();
    sampleLoadAlert_ = new SampleLoadAlert(
        *audio_->samples, [this] { return static_cast<QWidget*>(mainWindow()); }, this);
    connect(audio_->host.get(), &AudioHostService::audioSystemNotAnswering, this,
            [this] { audioAlert_->show(mainWindow()); });
    connect(audio_->host.get(), &AudioHostService::runningChanged, this, [this](bool running) {
        if (running)
            audioAlert_->dismiss();
    });
}

QuorvalenApp::~QuorvalenApp()
{
    qApp->removeEventFilter(this);
    // The process-wide services point into this app's objects: a later app in the same
    // process (a test program runs many) must not reach them once they are gone.
    TunerServices::shared() = {};
    ScoresServices::shared() = {};
    PedalWindowServices::shared() = {};
    EnginesScalesPlayer::shared().bind(nullptr, nullptr);
    BackingSession::setShared(nullptr);
    uninstallDrumVisibilitySetting();
    AmpPageServices::shared() = {};
}

MainWindow* QuorvalenApp::mainWindow() const
{
    return qobject_cast<MainWindow*>(windows_->window(QStringLiteral("main")));
}

void QuorvalenApp::launch()
{
    windows_->openWindow(QStringLiteral("main"));
    afterFirstFrame(mainWindow(), this, [] { logStartupMoment("first frame"); });
    if (AudioStartup* startup = audio_->startup.get()) {
        connect(startup, &AudioStartup::finished, this, [this] {
            logStartupMoment(audio_->host->host().isRunning() ? "audio host running" : "audio host stopped");
        });
        // Nothing of the audio holds up the first frame: asking a sound server can take seconds.
        afterFirstFrame(mainWindow(), startup, [startup] { startup->begin(); });
    }
    int splashTime = 0;
    if (MainWindow* main = mainWindow(); main != nullptr && !splashShown_) {
        // The splash appears once per run, not when the main window is reopened.
        splashShown_ = true;
        std::vector<std::string> userLanguages;
        for (const QString& language : QLocale().uiLanguages())
            userLanguages.push_back(language.toStdString());
        main->showSplash(splashLanguage(userLanguages, Localizer::shared().languageCode(),
                                        QLocale().name().toStdString()));
        splashTime = MainWindow::splashMilliseconds + MainWindow::splashFadeMilliseconds;
    }
    delegate_->didFinishLaunching();
    QTimer::singleShot(splashTime, settingsNotice_, &SettingsFileNotice::beginTelling);
}

void QuorvalenApp::openFiles(const QStringList& paths)
{
    delegate_->openFiles(paths);
    if (MainWindow* main = mainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

void QuorvalenApp::receiveFilesFrom(SingleInstance& instance)
{
    connect(&instance, &SingleInstance::filesReceived, this, &QuorvalenApp::openFiles);
}

void QuorvalenApp::requestQuit()
{
    if (terminating_ || !delegate_->shouldTerminate(&ScoreQuitGuard::presentMessageBox))
        return;
    terminate();
}

void QuorvalenApp::terminate()
{
    terminating_ = true;
    delegate_->willTerminate();
    QApplication::quit();
}

bool QuorvalenApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || terminating_)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !window->isVisible() || window->windowType() == Qt::Popup)
        return false;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()
            && (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog))
            return false;
    }
    // Closing the last window quits, through the same question as the Quit command.
    if (!delegate_->shouldTerminate(&ScoreQuitGuard::presentMessageBox)) {
        event->ignore();
        return true;
    }
    QTimer::singleShot(0, this, [this] {
        if (!terminating_)
            terminate();
    });
    return false;
}

} // namespace qv
