#include "BackingScreen/BackingTab.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingScreen/BackingTrackScreen.h"
#include "BackingScreen/SessionPlayhead.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingScreen/TrackSong.h"
#include "BackingSound/BackingSoundPanel.h"
#include "Scales/QuickHelpHover.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace qv {
namespace {

class DialogQuestions : public TrackSongQuestions {
public:
    explicit DialogQuestions(QWidget* parent) : parent_(parent) {}

    bool dropUnsavedChanges(const QString& currentTitle, const QString& incoming) override
    {
        const QString title = currentTitle.trimmed().isEmpty() ? localized("backing.untitled") : currentTitle;
        return QMessageBox::question(
                   parent_, localized("backing.unsaved.title"),
                   localizedFormat("backing.unsaved.message", {FormatArgument{title.toStdString()},
                                                               FormatArgument{incoming.toStdString()}}),
                   QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Discard;
    }

private:
    QWidget* parent_;
};

double monotonicSeconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

BackingTab::BackingTab(BackingSession& session, BackingSongLibrary& library, DefaultsStore& defaults,
                       const AppState& appState, PaletteManager& palette,
                       std::unique_ptr<TrackSongQuestions> questions, QWidget* parent)
    : QWidget(parent), session_(session), questions_(std::move(questions))
{
    setObjectName(QStringLiteral("BackingTab"));
    if (!questions_)
        questions_ = std::make_unique<DialogQuestions>(this);
    playhead_ = std::make_unique<SessionPlayhead>(session_, &monotonicSeconds);
    song_ = std::make_unique<TrackSong>(session_, library, *questions_,
                                        [] { return std::chrono::system_clock::now(); });
    controller_ = std::make_unique<TrackScreenController>(session_, *song_, *playhead_, defaults);

    background_ = new BrandPage(this);
    background_->lower();
    mode_ = new BrandSegment(
        QString(),
        {{false, localized("backing.carnet.mode.player")}, {true, localized("backing.carnet.mode.carnet")}},
        session_.showsCarnet(), this);
    reportQuickHelpHover(mode_, "guide.backing.carnet.switch");
    notebook_ = new BackingCarnetView(library, defaults, nullptr, this);
    screen_ = new BackingTrackScreen(*controller_, appState, palette, this);
    auto* sound = new BackingSoundPanel(session_, SoundPanelPresentation::inlined, defaults, "standard", screen_);
    sound->setPlayingBar([this]() -> std::optional<std::int64_t> {
        const auto position = playhead_->position();
        return position ? std::optional(position->played) : std::nullopt;
    });
    screen_->setSoundPanel(sound);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(screen_);
    pages_->addWidget(notebook_);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 8);
    header->addWidget(new BrandTabTitle(localized("backing.title"), localized("backing.module"), this));
    header->addStretch(1);
    header->addWidget(mode_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(pages_, 1);

    connect(mode_, &BrandSegment::selected, this,
            [this](const QVariant& option) { showNotebook(option.toBool()); });
    connect(&session_, &BackingSession::displayChanged, this, [this] {
        mode_->setSelection(session_.showsCarnet());
        pages_->setCurrentWidget(session_.showsCarnet() ? static_cast<QWidget*>(notebook_) : screen_);
    });
    connect(playhead_.get(), &SessionPlayhead::cursorChanged, screen_, &BackingTrackScreen::refresh);
    // Opening an entry of the notebook plays it on the player, once unsaved changes of the
    // song there may go.
    notebook_->setSession(&session_);
    connect(notebook_, &BackingCarnetView::entryOpened, this, &BackingTab::playEntry);
    pages_->setCurrentWidget(session_.showsCarnet() ? static_cast<QWidget*>(notebook_) : screen_);
}

BackingTab::~BackingTab() = default;

void BackingTab::showNotebook(bool shows)
{
    session_.setShowsCarnet(shows);
    mode_->setSelection(shows);
    pages_->setCurrentWidget(shows ? static_cast<QWidget*>(notebook_) : screen_);
    if (!shows)
        screen_->setFocus();
}

void BackingTab::playEntry(const carnet::Entry& entry)
{
    const auto song = carnet::makeSong(entry, std::string(rawValue(session_.keys())), std::chrono::system_clock::now());
    if (song && (entry.isTemplate() ? song_->loadTemplate(*song) : song_->load(*song)))
        session_.play();
}

void BackingTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
}

} // namespace qv
