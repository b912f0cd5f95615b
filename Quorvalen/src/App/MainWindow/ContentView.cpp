/*
 * Lays out the main window's content and keeps it in step with the tab the controller holds. Row
 * clicks, navigation requests and the mini transport ask ContentController to select a tab; its
 * selectedTabChanged signal then runs showTab, which updates the sidebar, the detail column, the
 * metronome and the mini transport. The first tab does not pass through showTab, so the
 * constructor hands it to the sidebar and the detail column and sets the remaining state itself.
 * The pedalboard engine's input signal takes its own path to the banner.
 */
#include "App/MainWindow/ContentView.h"

#include "Accessibility/Announcer.h"
#include "Amp/AmpPageServices.h"
#include "Amp/AmpTabView.h"
#include "App/MainWindow/ContentController.h"
#include "App/MainWindow/DemoBanner.h"
#include "App/MainWindow/DetailColumn.h"
#include "App/MainWindow/Sidebar.h"
#include "App/Placeholder/PlaceholderView.h"
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "BackingEditor/SongEditorWindow.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingScreen/BackingTab.h"
#include "BackingScreen/BackingTrackScreen.h"
#include "BassLines/BackingBassLineEditorWindow.h"
#include "Metronome/FloatingMetronomeView.h"
#include "Metronome/MetronomeEngine.h"
#include "Metronome/MovableMetronome.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Scales/ScalesPlayer.h"
#include "Scales/ScalesView.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "ScoresTab/ScoresTab.h"
#include "Settings/PaletteManager.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/TabChain.h"
#include "Shell/Windows/WindowManager.h"
#include "Tuner/TunerView.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace qv {

namespace {

constexpr int bannerMilliseconds = 300;

} // namespace

ContentView::ContentView(AppState& appState, ContentController& controller, QWidget* parent)
    : QWidget(parent), appState_(appState), controller_(controller)
{
    setObjectName(QStringLiteral("content"));
    banner_ = new DemoBanner(this);
    // The banner fixes its own height when it is made, as both minimum and maximum. Lifting the
    // minimum lets the slide below squeeze it to nothing through maximumHeight alone.
    banner_->setMinimumHeight(0);
    auto* bannerFade = new QGraphicsOpacityEffect(banner_);
    banner_->setGraphicsEffect(bannerFade);
    bannerMotion_ = new QParallelAnimationGroup(this);
    auto* slide = new QPropertyAnimation(banner_, "maximumHeight", bannerMotion_);
    slide->setStartValue(0);
    slide->setEndValue(banner_->sizeHint().height());
    auto* fade = new QPropertyAnimation(bannerFade, "opacity", bannerMotion_);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    for (QPropertyAnimation* part : {slide, fade}) {
        part->setDuration(bannerMilliseconds);
        part->setEasingCurve(QEasingCurve::InOutQuad);
    }
    // The banner is hidden at the end of a backward run, not at its start, or the slide out would
    // never be seen. A run stopped halfway does not emit finished, so a banner called back in the
    // middle of leaving is not hidden by the run it interrupted.
    connect(bannerMotion_, &QAbstractAnimation::finished, this, [this] {
        if (bannerMotion_->direction() == QAbstractAnimation::Backward)
            banner_->setVisible(false);
    });
    sidebar_ = new Sidebar(controller.selectedTab(), this);
    // DetailColumn calls this factory inside its own constructor, so makeTabView first runs while
    // detail_ is still null and the metronome does not exist. The factory may rely on appState_
    // and controller_, which the initializer list has set, but not on the members assigned from
    // here on.
    detail_ =
        new DetailColumn([this](AppTab tab) { return makeTabView(tab); }, controller.selectedTab(), this);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(true);
    split_->setHandleWidth(1);
    split_->addWidget(sidebar_);
    split_->addWidget(detail_);
    // The splitter keeps the later widget first among its children, where a screen reader
    // starts: the sidebar leads, as it stands.
    sidebar_->stackUnder(detail_);
    // Width gained or lost when the window is resized goes to the detail column; the sidebar keeps
    // the width it has.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({Sidebar::idealWidth, 1220});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(banner_);
    column->addWidget(split_, 1);

    // The metronome is a child of this widget outside the layout. Made after the splitter, it is
    // stacked above it.
    makeMetronome();
    connect(sidebar_, &Sidebar::tabClicked, &controller_, &ContentController::select);
    connect(sidebar_, &Sidebar::helpRequested, this, &ContentView::helpRequested);
    connect(sidebar_, &Sidebar::aboutRequested, this, &ContentView::aboutRequested);
    QuickHelp& quickHelp = QuickHelp::shared();
    connect(sidebar_, &Sidebar::hoverChanged, &quickHelp, &QuickHelp::hoverChanged);
    connect(banner_, &DemoBanner::hoverChanged, &quickHelp, &QuickHelp::hoverChanged);
    connect(&Navigator::shared(), &Navigator::navigateToTab, &controller_, &ContentController::select);
    // The view changes in answer to the controller's signal, not to the click itself, so a tab
    // chosen by any route ends in the same update.
    connect(&controller_, &ContentController::selectedTabChanged, this,
            [this](AppTab tab) { showTab(tab, true); });
    connect(sidebar_, &Sidebar::miniTransportOpened, &controller_,
            [this] { controller_.select(AppTab::backing); });
    // Whether the mini transport shows depends on what the session plays as well as on the tab, so
    // the session's changes trigger the same check that showTab makes. The loop works because both
    // signals have the same signature.
    for (const auto signal : {&BackingSession::statusChanged, &BackingSession::displayChanged})
        connect(&BackingSession::shared(), signal, this, &ContentView::updateMiniTransport);
    // Just the view on show needs the new factor: the other tabs have no view, and makeTabView
    // gives the current factor to each one it makes.
    connect(&appState_, &AppState::changed, this, [this] {
        if (QWidget* view = detail_->currentView())
            view->setProperty("contentFontScale", contentFontScale());
    });
    // The engine may be null. Without it there is no signal to follow, and the banner stays as the
    // call to showBanner below sets it: shown.
    PedalboardEngine* engine = PedalboardEngine::shared();
    if (engine)
        connect(engine, &PedalboardEngine::hasInputAudioChanged, this,
                [this](bool hasInputAudio) { showBanner(!hasInputAudio, true); });
    if (QWidget* view = detail_->currentView())
        view->setProperty("contentFontScale", contentFontScale());
    showBanner(!engine || !engine->hasInputAudio(), false);
    updateMiniTransport();
}

// Makes a new view each time DetailColumn shows another tab, so whatever must outlast a change of
// tab belongs in the stores and shared services passed in, not in the view. The view is returned
// without a parent and DetailColumn adopts it. Each case has to set view, because the code after
// the switch uses it unchecked; a new AppTab value needs its own case here.
QWidget* ContentView::makeTabView(AppTab tab) const
{
    // Each tab's own view replaces its placeholder when that part is built.
    QWidget* view = nullptr;
    switch (tab) {
    case AppTab::scales:
        view = new ScalesView(appState_, controller_.defaults(), EnginesScalesPlayer::shared(),
                              PaletteManager::of(controller_.defaults()), contentFontScale());
        break;
    case AppTab::tuner:
        // Without the application's audio services (a window made on its own) the tab
        // has nothing to listen to.
        if (TunerServices::shared().isComplete())
            view = new TunerView(TunerServices::shared(), Announcer::system());
        else
            view = new PlaceholderView("nav.tuner", "TunerView");
        break;
    case AppTab::amp:
        if (AmpPageServices::shared().isComplete())
            view = new AmpTabView(AmpPageServices::shared());
        else
            view = new PlaceholderView("nav.amp", "AmpTabView");
        break;
    case AppTab::transcription:
        // Without the application's window manager (a window made on its own) the
        // library could open no score.
        if (ScoresServices::shared().isComplete())
            view = new ScoresTab(ScoreLibrary::shared(), ScoresServices::shared());
        else
            view = new PlaceholderView("nav.transcription", "PartitionsTab");
        break;
    case AppTab::backing: {
        auto* backing =
            new BackingTab(BackingSession::shared(), BackingSongLibrary::shared(), controller_.defaults(),
                           appState_, PaletteManager::of(controller_.defaults()));
        backing->notebook()->setScoreLibrary(&ScoreLibrary::shared());
        backing->notebook()->fileActions().setBassLines(&BackingBassLineStore::shared().library());
        // Scores among the imported files join the score library, presets go to their own
        // importers; every refusal is told over the tab.
        {
            // The opener receives the dialogs by reference. The callback therefore holds shared
            // pointers to both, although it names only the opener in its body; without the
            // captured dialogs they would be destroyed at the end of this block.
            auto dialogs = std::make_shared<QtScoreDialogs>(backing);
            auto opener = std::make_shared<ScoreFileOpener>(ScoreLibrary::shared(), *dialogs,
                                                            ScoresServices::shared().routes);
            backing->notebook()->fileActions().setOtherDocuments(
                [dialogs, opener](const QStringList& paths) { return opener->openFiles(paths); });
        }
        // The grid and the metre open the song editor on the song that plays; "Edit" in the
        // notebook opens it on a stored song.
        const auto openEditor = [](const QUuid& song) {
            // The window manager is looked up when the request comes, not when the tab is made. If
            // there is none, the request does nothing.
            if (WindowManager* windows = ScoresServices::shared().windows)
                windows->openWindow(QStringLiteral("grid-editor"), song);
        };
        connect(backing->screen(), &BackingTrackScreen::editRequested, backing,
                [openEditor] { openEditor(SongEditorWindow::currentSongID); });
        // A new song has no identifier yet, so the editor window is opened with no value instead
        // of a song's id.
        connect(backing, &BackingTab::newSongRequested, backing, [] {
            if (WindowManager* windows = ScoresServices::shared().windows)
                windows->openWindow(QStringLiteral("grid-editor"), std::nullopt);
        });
        connect(backing->notebook(), &BackingCarnetView::editRequested, backing,
                [openEditor](const BackingSong& song) {
                    // The library's own identifier type is turned into Qt's by way of its text
                    // form, since the window manager is given a QUuid.
                    openEditor(QUuid(QString::fromStdString(song.id.toString())));
                });
        // The playing song written as a score opens in a score editor.
        backing->setScoreBridge({&ScoreLibrary::shared(), &BackingBassLineStore::shared().library(),
                                 [](const Uuid& id) { return OpenScoreIDs::shared().contains(id); },
                                 [](const Score& score) {
                                     if (WindowManager* windows = ScoresServices::shared().windows)
                                         ScoreWindows::openEditor(*windows, score);
                                 },
                                 [](const Score& score) {
                                     if (WindowManager* windows = ScoresServices::shared().windows)
                                         ScoreWindows::openReader(*windows, score);
                                 }});
        // The editor is reached through a callback, so the tab asks for a line by its identifier
        // and the window manager is again looked up at that moment.
        backing->setBassLineEditor([](const Uuid& lineID) {
            if (WindowManager* windows = ScoresServices::shared().windows)
                BackingBassLineEditorWindow::showLine(*windows, lineID);
        });
        view = backing;
        break;
    }
    }
    // Set before the view is handed over, so it already carries the factor when DetailColumn gives
    // it a parent and shows it.
    view->setProperty("contentFontScale", contentFontScale());
    return view;
}

double ContentView::contentFontScale() const
{
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // argument and hides the free function.
    return qv::contentFontScale(appState_.textSize());
}

// Follows the controller, which has already changed its tab when this runs; the metronome and mini
// transport checks below read that new state. The detail column must change before the tab order
// is set, because currentView has to return the arriving view, not the one leaving.
void ContentView::showTab(AppTab tab, bool animated)
{
    sidebar_->setSelectedTab(tab);
    detail_->show(tab, animated);
    if (metronome_ != nullptr) {
        metronome_->setVisible(controller_.showsMetronome());
        metronome_->raise();
        // The tab's view is made after the metronome: the metronome's controls come after its.
        if (QWidget* view = detail_->currentView()) {
            // The metronome's stops are hooked behind the last stop of the new view. A view
            // without stops offers nothing to hook them to, and back() on an empty vector would be
            // undefined, so the order is then left alone.
            if (const std::vector<QWidget*> stops = TabChain::stops(*view); !stops.empty())
                TabChain::putAfter(*stops.back(), TabChain::stops(*metronome_));
        }
    }
    // The same song can need the mini transport on one tab and not on another, so a change of tab
    // calls for a new check even when playback has not changed.
    updateMiniTransport();
}

// Without an engine both metronome_ and metronomePlacement_ stay null, which is why showTab and
// placeMetronome test them before use.
void ContentView::makeMetronome()
{
    MetronomeEngine* engine = MetronomeEngine::shared();
    if (engine == nullptr)
        return;
    metronome_ = new FloatingMetronomeView(*engine, this);
    metronomePlacement_ = new MovableMetronome(controller_.defaults(), metronome_);
    metronome_->setMover(metronomePlacement_->mover());
    // Sets the visibility for the first tab; showTab does it for later ones. If the window opens
    // on Backing, the panel starts hidden.
    metronome_->setVisible(controller_.showsMetronome());
    HoverReporter::attach(
        metronome_, QStringLiteral("guide.start.window.metronome"),
        [](bool entered, const QString& topic) { QuickHelp::shared().hoverChanged(entered, topic); });
}

void ContentView::updateMiniTransport()
{
    sidebar_->setMiniTransportShown(controller_.showsMiniTransport());
}

void ContentView::showBanner(bool shown, bool animated)
{
    // An animation still running would go on writing maximumHeight and opacity over the values set
    // below, so it is stopped in both cases.
    bannerMotion_->stop();
    const int fullHeight = banner_->sizeHint().height();
    if (!animated) {
        banner_->setMaximumHeight(shown ? fullHeight : 0);
        banner_->setVisible(shown);
        return;
    }
    // Slides in from the top edge (and out again) while fading.
    banner_->setVisible(true);
    // One set of start and end values serves both ways. Forward goes from height 0 and opacity 0.0
    // to the full height and 1.0; Backward plays the same values in reverse, and the finished
    // handler then hides the banner.
    bannerMotion_->setDirection(shown ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    bannerMotion_->start();
}

void ContentView::toggleSidebar()
{
    // A hidden widget takes no room in the splitter, so the detail column gets the sidebar's width
    // until it is shown again.
    sidebar_->setVisible(!sidebar_->isVisible());
}

bool ContentView::isSidebarShown() const
{
    // Qt's isVisible is also false while the window around the sidebar is not shown, so this is
    // meaningful once the window is on screen.
    return sidebar_->isVisible();
}

void ContentView::placeMetronome()
{
    // The area is the splitter's rectangle, so it leaves out the banner's strip at the top. The
    // splitter and the metronome share this widget as parent, so the rectangle needs no conversion
    // of coordinates.
    if (metronomePlacement_ != nullptr)
        metronomePlacement_->setArea(split_->geometry());
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt lets the layout handle a resize before this handler runs, so the splitter already has its
    // new geometry when it is read here.
    placeMetronome();
}

} // namespace qv
