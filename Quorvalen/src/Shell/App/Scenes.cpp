// The scenes of the application: the windows it opens by identifier.
#include "About/AboutView.h"
#include "Amp/AmpPageServices.h"
#include "Amp/AmpWindows.h"
#include "Audio/AudioServices.h"
#include "Help/QuickHelp.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "Presets/PresetServices.h"
#include "Settings/SettingsView.h"
#include "Shell/App/AppDelegate.h"
#include "Shell/App/QuorvalenApp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/MainWindow.h"
#include "Shell/MainWindow/ContentView.h"
#include "Shell/MainWindow/TabServices.h"
#include "Shell/Placeholder/PlaceholderView.h"
#include "Shell/Windows/WindowFrameFit.h"
#include "Shell/Windows/WindowManager.h"
#include "Tuner/TunerServices.h"

#include <QApplication>
#include <QScreen>

namespace qv {

namespace {

// An invalid size, which is what QSize() gives, leaves the window at its own size; QSize(960, 780)
// resizes it. The same pointer comes back, so a factory can build, title and return its window in
// one expression.
QWidget* sized(QWidget* window, std::string_view titleKey, QSize size)
{
    window->setWindowTitle(localized(titleKey));
    if (size.isValid())
        window->resize(size);
    return window;
}

// Each window's own view replaces its placeholder when that part is built.
QWidget* placeholderWindow(std::string_view titleKey, std::string_view name, QSize size)
{
    return sized(new PlaceholderView(titleKey, name), titleKey, size);
}

// A window-group window for a value that is required: without it the window
// shows nothing.
QWidget* groupWindow(const std::optional<QUuid>& value, bool valueRequired, std::string_view titleKey,
                     std::string_view name, QSize size)
{
    // With no value, score-reader gets an empty widget that still has its title and its 1240 by
    // 760 size, whereas score-editor, which passes false, goes on to the placeholder.
    if (!value && valueRequired)
        return sized(new QWidget, titleKey, size);
    return placeholderWindow(titleKey, name, size);
}

} // namespace

// Only factories are stored here. Those that capture this dereference audio_ and appState_ when
// they run, so both must be set before such a window is first opened.
void QuorvalenApp::registerScenes()
{
    windows_->registerWindow(QStringLiteral("main"), [this] {
        // The machine's own answer: Linux always lets the application record.
        static MicrophoneAccess systemMicrophone;
        // The shared record takes raw pointers and owns nothing. The microphone object is static
        // because its address stays there after this lambda returns.
        TunerServices::shared() = {audio_->host.get(), audio_->devices.get(), audio_->samples.get(),
                                   &defaults_, &systemMicrophone};
        // Both service records are filled before the MainWindow is constructed, so anything its
        // construction reads from them is already set.
        installAmpPageServices();
        auto* main = new MainWindow(*appState_, defaults_, TabServices::shared(), commands_);
        connect(main->content(), &ContentView::helpRequested, this,
                [this] { windows_->openWindow(QStringLiteral("help")); });
        connect(main->content(), &ContentView::aboutRequested, this,
                [this] { windows_->openWindow(QStringLiteral("about")); });
        audio_->demos->bind(audio_->pedalboard.get());
        return main;
    });
    windows_->registerWindow(QStringLiteral("settings"), [this] {
        // The SettingsView itself is handed out, not a wrapper around it, because
        // openAudioSettings casts the opened window back to that type.
        return sized(new SettingsView(*appState_, defaults_, *audio_->devices, *audio_->host),
                     "settings.title", QSize());
    });
    windows_->registerWindow(QStringLiteral("pedalboard-window"), [] {
        return placeholderWindow("pedalwindow.title", "PedalWindowView", QSize(960, 780));
    });
    windows_->registerWindow(QStringLiteral("plugins-window"), [] {
        return placeholderWindow("plugins.rack.title", "PluginsWindowView", QSize(1000, 620));
    });
    // The open tab outlives the window, which is made again at each opening. Every
    // opening puts the window back in the middle of the screen, also when it is open.
    windows_->registerWindow(
        QStringLiteral("about"),
        [this, state = std::make_shared<AboutViewState>()] {
            // The closure holds the shared_ptr, so the state lives as long as the factory and each
            // new AboutView receives the same object.
            return sized(new AboutView(defaults_, state), "about.title", QSize());
        },
        [](QWidget& window) {
            // activeWindow() is null when no window of the application has the focus; the window's
            // own screen then decides. With the main window active on a second monitor, the about
            // window is centred there.
            const QWidget* active = QApplication::activeWindow();
            const QScreen* screen = (active != nullptr ? active : &window)->screen();
            WindowFrameFit::centre(window, screen->availableGeometry());
        });
    windows_->registerWindow(QStringLiteral("help"),
                             [] { return placeholderWindow("help.title", "HelpView", QSize(900, 640)); });
    windows_->registerWindow(QStringLiteral("quick-help"), [] {
        auto* panel = placeholderWindow("quickhelp.title", "QuickHelpPanel", QSize(320, 240));
        // The panel explains what the pointer is over while it exists.
        QuickHelp::shared().setPanelShown(true);
        // This follows the panel's destruction, not its hiding. It also empties the hovered
        // topics, so the next panel starts without old ones.
        connect(panel, &QObject::destroyed, [] { QuickHelp::shared().setPanelShown(false); });
        // Changing window flags hides a widget that is already visible, so this is done before the
        // panel is handed back.
        panel->setWindowFlag(Qt::Tool);
        return panel;
    });
}

void QuorvalenApp::installAmpPageServices()
{
    // Each run of the main window's factory assigns these fields again on the same shared object.
    // The pointers are borrowed, so their owners must outlive the use made of them here.
    AmpPageServices& amp = AmpPageServices::shared();
    amp.engine = audio_->pedalboard.get();
    amp.presets = &delegate_->presets().manager;
    amp.demos = audio_->demos.get();
    amp.samples = audio_->samples.get();
    amp.defaults = &defaults_;
    amp.windows = &AmpWindows::shared();
    amp.openWindow = [this](const char* id) { windows_->openWindow(QString::fromLatin1(id)); };
    amp.closeWindow = [this](const char* id) {
        // An identifier without a window is ignored. close() sends a close event, which the window
        // may still refuse.
        if (QWidget* window = windows_->window(QString::fromLatin1(id)))
            window->close();
    };
    amp.openAudioSettings = [this] {
        // The cast gives null for a null pointer or another type of widget, and then no tab is
        // changed.
        if (auto* settings = qobject_cast<SettingsView*>(windows_->openWindow(QStringLiteral("settings"))))
            settings->showSection(SettingsView::Section::audio);
    };
}

// The flag is true for score-reader, score-sections and backing-bass-line, which need a value to
// show anything; score-editor and grid-editor also open without one.
void QuorvalenApp::registerWindowGroups()
{
    windows_->registerGroup(QStringLiteral("score-editor"), [](const std::optional<QUuid>& value) {
        return groupWindow(value, false, "scores.editor.title", "ScoreEditorWindow", QSize(1280, 820));
    });
    windows_->registerGroup(QStringLiteral("score-reader"), [](const std::optional<QUuid>& value) {
        return groupWindow(value, true, "score.reader.title", "ScoreReaderWindow", QSize(1240, 760));
    });
    windows_->registerGroup(QStringLiteral("score-sections"), [](const std::optional<QUuid>& value) {
        return groupWindow(value, true, "score.sections.title", "ScoreSectionsWindow", QSize(1040, 680));
    });
    windows_->registerGroup(QStringLiteral("grid-editor"), [](const std::optional<QUuid>& value) {
        return groupWindow(value, false, "backing.editor.title", "BackingSongEditorWindow", QSize());
    });
    windows_->registerGroup(QStringLiteral("backing-bass-line"), [](const std::optional<QUuid>& value) {
        return groupWindow(value, true, "backing.bassline.title", "BackingBassLineEditorWindow", QSize());
    });
}

} // namespace qv
