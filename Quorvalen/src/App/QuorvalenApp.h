#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace qv {

class AppDelegate;
class AppState;
class AudioSystemAlert;
struct AudioServices;
class BackingSession;
class DefaultsStore;
class MainWindow;
class MenuCommands;
class SampleLoadAlert;
class SettingsFileNotice;
class SingleInstance;
class WindowManager;

// The application: creates the delegate, the one practice state and the window
// manager with the nine scenes ("main", the settings window, "pedalboard-window",
// "plugins-window" and the groups "score-editor", "score-reader",
// "score-sections", "grid-editor" and "backing-bass-line"), attaches the menu
// commands and opens the main window under the splash screen; once the splash has
// gone, the user is told of any trouble with the settings file. Quitting, by menu
// or by closing the last window, asks the quit guard first. It keeps the audio
// services for the whole run and binds the demo player to the amplifier engine
// when the main window is made, and alerts the user when the audio system stops
// answering.
// [main thread]
class QuorvalenApp : public QObject {
    Q_OBJECT

public:
    QuorvalenApp(DefaultsStore& defaults, std::unique_ptr<AudioServices> audio, QObject* parent = nullptr);
    ~QuorvalenApp() override;

    // Opens the main window with its splash and finishes launching.
    void launch();
    // Files handed over by the desktop or a second instance.
    void openFiles(const QStringList& paths);
    // Files that later instances forward go through openFiles.
    void receiveFilesFrom(SingleInstance& instance);
    // Asks the quit guard and quits when it agrees.
    void requestQuit();

    AppState& appState() const { return *appState_; }
    WindowManager& windows() const { return *windows_; }
    AppDelegate& delegate() const { return *delegate_; }
    AudioServices& audio() const { return *audio_; }
    AudioSystemAlert& audioAlert() const { return *audioAlert_; }
    MainWindow* mainWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerScenes();
    void registerWindowGroups();
    // What the Amp page reaches of the application; its chain strip and dock contents
    // are plugged in by the features that build them.
    void installAmpPageServices();
    void makeMenuCommands();
    void terminate();

    DefaultsStore& defaults_;
    std::unique_ptr<AudioServices> audio_;
    std::unique_ptr<BackingSession> backing_;
    AppDelegate* delegate_;
    std::unique_ptr<AppState> appState_;
    WindowManager* windows_;
    MenuCommands* commands_ = nullptr;
    SampleLoadAlert* sampleLoadAlert_ = nullptr;
    AudioSystemAlert* audioAlert_;
    SettingsFileNotice* settingsNotice_;
    bool terminating_ = false;
    bool splashShown_ = false;
};

} // namespace qv
