// The scenes of the application: the windows it opens by identifier.
#include "About/AboutView.h"
#include "Amp/AmpPageServices.h"
#include "Amp/ChainStrip/PedalboardView.h"
#include "App/AppDelegate.h"
#include "App/AudioServices.h"
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/MainWindow.h"
#include "App/MainWindow/TabServices.h"
#include "App/Menus/MenuCommands.h"
#include "App/QuorvalenApp.h"
#include "Backing/BackingSession.h"
#include "Backing/BassLineStore.h"
#include "BackingEditor/SongEditorWindow.h"
#include "BackingLibrary/BackingDocumentRoute.h"
#include "BackingLibrary/EditorBackTrack.h"
#include "BassLines/BackingBassLineEditorWindow.h"
#include "Help/HelpView.h"
#include "Help/QuickHelpPanel.h"
#include "Notation/ScoreView.h"
#include "Notation/StoredDisplay.h"
#include "PedalWindow/CaseTolex.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/PedalWindowView.h"
#include "Plugins/ExternalPluginsView.h"
#include "Plugins/PluginWindowController.h"
#include "Plugins/PluginsWindowView.h"
#include "Presets/PresetSelectorView.h"
#include "Presets/PresetServices.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreSections/ScoreSectionsWindow.h"
#include "Scores/DesktopScoreFiles.h"
#include "Scores/InterchangeImporters.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreTooLargeAlert.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "Settings/SettingsView.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/AmpWindows.h"
#include "Shell/Windows/WindowFrameFit.h"
#include "Shell/Windows/WindowFrameMemory.h"
#include "Shell/Windows/WindowManager.h"
#include "Tuner/TunerServices.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <new>
#include <string_view>

namespace qv {

namespace {

QWidget* sized(QWidget* window, std::string_view titleKey, QSize size)
{
    window->setWindowTitle(localized(titleKey));
    if (size.isValid())
        window->resize(size);
    return window;
}

// A window of a group with nothing to show (no score for it): empty, it closes itself as
// soon as it is on its way.
QWidget* closingAtOnce(std::string_view titleKey, QSize size)
{
    QWidget* empty = sized(new QWidget, titleKey, size);
    empty->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, empty, &QWidget::close);
    return empty;
}

// A window for a score that cannot be opened for want of memory: the user is told, and the
// window closes at once.
QWidget* tooLargeWindow(std::string_view titleKey, QSize size)
{
    ScoreTooLargeAlert::show();
    return closingAtOnce(titleKey, size);
}

// The reader of a library score, with its way into the editor; without a value it shows
// nothing.
QWidget* readerWindow(const std::optional<QUuid>& value, QSize size)
{
    const std::optional<Uuid> id =
        value ? Uuid::parse(value->toString(QUuid::WithoutBraces).toStdString()) : std::nullopt;
    if (!id)
        return sized(new QWidget, "score.reader.title", size);
    const ScoresServices& services = ScoresServices::shared();
    ScoreReaderWindow* window = nullptr;
    try {
        window = new ScoreReaderWindow(ScoreLibrary::shared(), *id, services.notationView,
                                       {services.player, services.playhead}, services.defaults);
    } catch (const std::bad_alloc&) {
        return tooLargeWindow("score.reader.title", size);
    }
    if (WindowManager* windows = services.windows)
        window->setEditAction([windows](const Score& score) { ScoreWindows::openEditor(*windows, score); });
    window->setDocuments(ReaderDocuments::forApplication(window));
    window->resize(size);
    return window;
}

// The song form of a score, edited through its open editor or saved to the library;
// without a value it shows nothing.
QWidget* sectionsWindow(const std::optional<QUuid>& value, QSize size)
{
    const std::optional<Uuid> id =
        value ? Uuid::parse(value->toString(QUuid::WithoutBraces).toStdString()) : std::nullopt;
    if (!id)
        return sized(new QWidget, "score.sections.title", size);
    auto* window = new ScoreSectionsWindow(*id, ScoreSectionsChannel::shared(), ScoreLibrary::shared());
    window->resize(size);
    return window;
}

// The editor of a song's own bass line; without a value it shows nothing.
QWidget* bassLineWindow(const std::optional<QUuid>& value)
{
    const std::optional<Uuid> id =
        value ? Uuid::parse(value->toString(QUuid::WithoutBraces).toStdString()) : std::nullopt;
    if (!id)
        return sized(new QWidget, "backing.bassline.title", QSize());
    const ScoresServices& services = ScoresServices::shared();
    auto* window = BackingBassLineEditorWindow::open(
        BackingBassLineStore::shared(), BackingSession::shared(), *id,
        {services.defaults, services.player, services.playhead, services.windows});
    // Wide enough for the single header row of the embedded editor.
    window->resize(1120, 780);
    return window;
}

// The editor of a library score or of a new one: a window without a value, or with the nil
// id, begins a new score on an id reserved for it (as File > New does); one on an id that
// resolves to neither closes at once.
QWidget* editorWindow(const std::optional<QUuid>& value)
{
    const std::optional<Uuid> id = value && !value->isNull()
                                       ? Uuid::parse(value->toString(QUuid::WithoutBraces).toStdString())
                                       : std::optional<Uuid>(ScoreWindows::reserveNewScore());
    const ScoresServices& services = ScoresServices::shared();
    ScoreEditorWindow::Services editing{
        services.defaults, services.player, services.playhead, services.windows, {}};
    // The scores of the application's library can become backing songs.
    if (WindowManager* windows = services.windows)
        editing.backTrack = [windows](ScoreEditorController& editor, QWidget* parent) {
            return makeEditorBackTrackButton(editor, *windows, parent);
        };
    ScoreEditorWindow* window = nullptr;
    try {
        window = id ? ScoreEditorWindow::open(ScoreLibrary::shared(), *id, std::move(editing)) : nullptr;
    } catch (const std::bad_alloc&) {
        return tooLargeWindow("scores.editor.title", QSize(1280, 820));
    }
    if (window == nullptr)
        return closingAtOnce("scores.editor.title", QSize(1280, 820));
    window->resize(1280, 820);
    return window;
}

} // namespace

void QuorvalenApp::registerScenes()
{
    // The pedal window's services exist before any window, so that the Amp page's dock finds them.
    PluginWindowController::makeShared(*audio_->pedalboard);
    PresetServices& presets = delegate_->presets();
    PedalWindowServices::shared() = {
        audio_->pedalboard.get(),
        &presets.board,
        &presets.manager,
        &presets.boardPresets,
        &presets.boardFiles,
        &presets.dialogs,
        &defaults_,
        [](const QUuid& plugin) {
            if (PluginWindowController* editors = PluginWindowController::shared())
                editors->show(plugin);
        },
        [](const QUuid& plugin) {
            if (PluginWindowController* editors = PluginWindowController::shared())
                editors->closeWindow(plugin);
        }};
    windows_->registerWindow(QStringLiteral("main"), [this] {
        // The machine's own answer: Linux always lets the application record.
        static MicrophoneAccess systemMicrophone;
        TunerServices::shared() = {audio_->host.get(), audio_->devices.get(), audio_->samples.get(),
                                   &defaults_, &systemMicrophone};
        ScoresServices& scores = ScoresServices::shared();
        scores.windows = windows_;
        scores.defaults = &defaults_;
        scores.routes.presetFiles = [this](const QStringList& paths) {
            return delegate_->presets().importPresetFiles(paths);
        };
        scores.routes.backingTrack = openBackingDocument;
        scores.importers = interchangeImporters();
        scores.player = audio_->scorePlayer.get();
        scores.playhead = audio_->playhead.get();
        scores.thumbnails = [](const Score& score, const ScoreVignetteCache::Shown& shown, qreal width) {
            return thumbnailDrawing(score, shown.display, shown.drums, width);
        };
        scores.notationView = [this](const Score& score, QWidget* parent) {
            auto* view = new ScoreView(parent);
            view->setDisplay(StoredDisplay::read(&defaults_, TranscriptionDisplay::both));
            view->setScore(score);
            return view;
        };
        installAmpPageServices();
        auto* main = new MainWindow(*appState_, defaults_, TabServices::shared(), commands_);
        new DesktopScoreFiles(*main, ScoreLibrary::shared(), scores);
        connect(main->content(), &ContentView::helpRequested, this,
                [this] { windows_->openWindow(QStringLiteral("help")); });
        connect(main->content(), &ContentView::aboutRequested, this,
                [this] { windows_->openWindow(QStringLiteral("about")); });
        audio_->demos->bind(audio_->pedalboard.get());
        return main;
    });
    windows_->registerWindow(QStringLiteral("settings"), [this] {
        return sized(new SettingsView(*appState_, defaults_, *audio_->devices, *audio_->host),
                     "settings.title", QSize());
    });
    windows_->registerWindow(QStringLiteral("pedalboard-window"), [] {
        return sized(new PedalWindowView(PedalWindowServices::shared()), "pedalwindow.title",
                     QSize(960, 780));
    });
    windows_->registerWindow(QStringLiteral("plugins-window"), [this] {
        return sized(new PluginsWindowView(*audio_->pedalboard), "plugins.rack.title", QSize(1000, 620));
    });
    // The open tab outlives the window, which is made again at each opening. Every
    // opening puts the window back in the middle of the screen, also when it is open.
    windows_->registerWindow(
        QStringLiteral("about"),
        [this, state = std::make_shared<AboutViewState>()] {
            return sized(new AboutView(defaults_, state), "about.window_title", QSize());
        },
        [](QWidget& window) {
            const QWidget* active = QApplication::activeWindow();
            const QScreen* screen = (active != nullptr ? active : &window)->screen();
            WindowFrameFit::centre(window, screen->availableGeometry());
        });
    // Closing only hides the help: it comes back at the page, and the place in the page,
    // the reader left. Each opening puts the window back in the middle of the screen.
    windows_->registerWindow(
        QStringLiteral("help"),
        [this] {
            auto* help = sized(new HelpView(HelpNavigation::shared()), "help.window_title", QSize(920, 640));
            new WindowFrameMemory(help, QStringLiteral("help"), defaults_);
            return help;
        },
        [](QWidget& window) {
            const QWidget* active = QApplication::activeWindow();
            const QScreen* screen = (active != nullptr ? active : &window)->screen();
            WindowFrameFit::centre(window, screen->availableGeometry());
        },
        WindowManager::Closing::keeps);
    // The quick help panel first opens near the top right corner; later, wherever the
    // user left it, as large as it was left.
    windows_->registerWindow(
        QStringLiteral("quick-help"),
        [] {
            auto* panel = new QuickHelpPanel(QuickHelp::shared());
            panel->move(QuickHelpPanel::openingPosition(panel->screen()->availableGeometry()));
            return panel;
        },
        {}, WindowManager::Closing::keeps);
}

void QuorvalenApp::installAmpPageServices()
{
    AmpPageServices& amp = AmpPageServices::shared();
    amp.engine = audio_->pedalboard.get();
    amp.presets = &delegate_->presets().manager;
    amp.demos = audio_->demos.get();
    amp.samples = audio_->samples.get();
    amp.defaults = &defaults_;
    amp.windows = &AmpWindows::shared();
    amp.openWindow = [this](const char* id) { windows_->openWindow(QString::fromLatin1(id)); };
    amp.closeWindow = [this](const char* id) {
        if (QWidget* window = windows_->window(QString::fromLatin1(id)))
            window->close();
    };
    amp.openAudioSettings = [this] {
        if (auto* settings = qobject_cast<SettingsView*>(windows_->openWindow(QStringLiteral("settings"))))
            settings->showSection(SettingsView::Section::audio);
    };
    amp.parts.chainStrip = [this](QWidget* parent) -> QWidget* {
        auto* strip = new PedalboardView(*audio_->pedalboard, parent);
        PresetServices& presets = delegate_->presets();
        auto* selector = new PresetSelectorView(presets.manager, presets.engine, strip);
        selector->setFileCommands(presets.ampFiles, presets.dialogs);
        strip->setHeaderAccessory(selector);
        connect(strip, &PedalboardView::pedalWindowRequested, strip, [this](const QString& pedal) {
            defaults_.setText(PedalWindowController::selectedKey, pedal.toStdString());
            windows_->openWindow(QStringLiteral("pedalboard-window"));
        });
        return strip;
    };
    amp.parts.pedalDockContent = [](QWidget* parent) -> QWidget* {
        return onCaseTolex(PedalWindowContent::makeCompact(nullptr), parent);
    };
    amp.parts.pluginDockContent = [this](QWidget* parent) -> QWidget* {
        auto* plugins = new ExternalPluginsView(*audio_->pedalboard, parent);
        plugins->setFixedHeight(560);
        return plugins;
    };
}

void QuorvalenApp::registerWindowGroups()
{
    // The windows that publish commands carry the application's menus, which act on them.
    const auto withMenus = [this](QWidget* window) {
        if (commands_ != nullptr && window != nullptr)
            commands_->giveMenuBar(*window);
        return window;
    };
    windows_->registerGroup(QStringLiteral("score-editor"), [withMenus](const std::optional<QUuid>& value) {
        return withMenus(editorWindow(value));
    });
    windows_->registerGroup(QStringLiteral("score-reader"), [withMenus](const std::optional<QUuid>& value) {
        return withMenus(readerWindow(value, QSize(1240, 760)));
    });
    windows_->registerGroup(QStringLiteral("score-sections"), [](const std::optional<QUuid>& value) {
        return sectionsWindow(value, QSize(1040, 680));
    });
    windows_->registerGroup(QStringLiteral("grid-editor"), [withMenus](const std::optional<QUuid>& value) {
        // The editor titles itself after its song, from the start.
        QWidget* editor = SongEditorWindow::make(value);
        editor->resize(1100, 720);
        return withMenus(editor);
    });
    windows_->registerGroup(
        BackingBassLineEditorWindow::windowGroup(),
        [withMenus](const std::optional<QUuid>& value) { return withMenus(bassLineWindow(value)); });
}

} // namespace qv
