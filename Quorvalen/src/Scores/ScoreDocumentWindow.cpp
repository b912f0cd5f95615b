/*
 * Shows one library score and rebuilds what it shows whenever the library signals a change. The
 * constructor lays out title row, facts, a stretch and, given both a player and a clock, the
 * playback bar; refresh then fills them in and puts the notation in front of the stretch. The
 * score is looked up by identifier each time rather than kept, so a removed score shows up as null
 * and leads to closing. Later code relies on the positions of the layout's items.
 */
#include "Scores/ScoreDocumentWindow.h"

#include "Notation/ScoreView.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScorePlayer/ScorePlaybackBar.h"
#include "ScorePlayer/ScorePlayer.h"
#include "Scores/ScoreFacts.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

ScoreDocumentWindow::ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                                         QWidget* parent)
    : ScoreDocumentWindow(library, id, std::move(notationView), Playback{}, nullptr, parent)
{
}

ScoreDocumentWindow::ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                                         Playback playback, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), library_(library), id_(id), notationView_(std::move(notationView)),
      playback_(playback), player_(playback.player), defaults_(defaults)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(720, 480);
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(24, 24, 24, 24);
    content_->setSpacing(8);
    title_ = new QLabel(this);
    title_->setFont(BrandType::font(BrandType::sectionTitle()));
    facts_ = new QLabel(this);
    facts_->setFont(BrandType::font(BrandType::caption()));
    facts_->setWordWrap(true);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title_, 1);
    content_->addLayout(titleRow);
    content_->addWidget(facts_);
    content_->addStretch(1);
    // The bar has to exist before the refresh below, which ties the notation's playhead to it and
    // tells it of the score.
    if (playback_.player != nullptr && playback_.clock != nullptr) {
        playbackBar_ = new ScorePlaybackBar(
            *playback_.player, *playback_.clock, [this] { return score(); }, this);
        content_->addWidget(playbackBar_);
        auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
        space->setContext(Qt::WindowShortcut);
        connect(space, &QShortcut::activated, playbackBar_, &ScorePlaybackBar::togglePlayback);
    }
    connect(&library_, &ScoreLibrary::changed, this, &ScoreDocumentWindow::refresh);
    refresh();
}

ScoreDocumentWindow::~ScoreDocumentWindow()
{
    // Goes through the guarded pointer, not playback_.player, which would dangle if the player was
    // destroyed first.
    if (player_ != nullptr)
        player_->stopIfPlaying(id_);
    FocusedValuesRegistry::shared().withdraw(this);
}

const Score* ScoreDocumentWindow::score() const
{
    return library_.score(id_);
}

void ScoreDocumentWindow::setEditAction(std::function<void(const Score&)> edit)
{
    // A second call replaces the button together with the action its click handler holds.
    delete editButton_;
    editButton_ = new QPushButton(localized("partitions.edit"), this);
    static_cast<QHBoxLayout*>(content_->itemAt(0)->layout())->addWidget(editButton_, 0, Qt::AlignTop);
    connect(editButton_, &QPushButton::clicked, this, [this, edit = std::move(edit)] {
        if (const Score* shown = score())
            edit(*shown);
    });
}

void ScoreDocumentWindow::refresh()
{
    const Score* score = this->score();
    if (score == nullptr) {
        closeLater();
        return;
    }
    const QString title = QString::fromStdString(score->title);
    setWindowTitle(title);
    title_->setText(title);
    facts_->setText(ScoreFacts::text(*score));
    // Made once, on the first refresh that finds the score; later refreshes pass the changed score
    // to the same button.
    if (defaults_ != nullptr && exportButton_ == nullptr) {
        exportButton_ = new ScoreExportButton(*score, *defaults_, this);
        static_cast<QHBoxLayout*>(content_->itemAt(0)->layout())->addWidget(exportButton_, 0, Qt::AlignTop);
        // The File menu's Export command opens the same sheet while this window is in front.
        FocusedValues values;
        values.scoreFileActions = ScoreFileActions{{}, {}, [this] { exportButton_->click(); }};
        FocusedValuesRegistry::shared().publish(this, std::move(values));
    } else if (exportButton_ != nullptr) {
        exportButton_->setScore(*score);
    }
    // Title, facts and export follow every change, but the notation is rebuilt only for a new
    // modification time. shownModified_ starts empty, so the first refresh always builds it.
    const std::int64_t modified = score->modified.time_since_epoch().count();
    if (shownModified_ == modified)
        return;
    shownModified_ = modified;
    delete notation_;
    notation_ = notationView_ ? notationView_(*score, this) : nullptr;
    if (notation_ != nullptr)
        content_->insertWidget(2, notation_, 1);
    // The notation takes the room the empty window leaves to its spacer, so that the
    // transport sits right under it.
    content_->setStretch(notation_ != nullptr ? 3 : 2, notation_ != nullptr ? 0 : 1);
    if (auto* view = qobject_cast<ScoreView*>(notation_); view != nullptr && playbackBar_ != nullptr)
        view->setPlayheadClock(playback_.clock, [this] { return playbackBar_->isPlayingThisScore(); });
    if (playbackBar_ != nullptr)
        playbackBar_->scoreChanged();
}

void ScoreDocumentWindow::closeLater()
{
    // Waits for the event loop because refresh can run inside the constructor or the library's
    // signal, and closing deletes the window. With the window as context, the call is dropped if
    // it goes first.
    QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace qv
