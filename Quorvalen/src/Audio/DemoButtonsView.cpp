/*
 * Lays out the demo strip and links its buttons to the player. A press is turned into an action
 * and passed on; the buttons are not changed there, but when the player's signals lead back to
 * refresh, which rebuilds the look from the player, the library and the power flag. The power hint
 * runs beside this: it is placed under the strip, and a scheduled call fades it out unless a newer
 * flash has taken over.
 */
#include "Audio/DemoButtonsView.h"

#include "Audio/BassSampleLibrary.h"
#include "Audio/DemoBadges.h"
#include "Audio/DemoButton.h"
#include "Audio/DemoFrame.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qv {

namespace {

constexpr int hintDrop = 34;

} // namespace

DemoButtonsView::DemoButtonsView(DemoPlayer& player, BassSampleLibrary& library,
                                 std::unique_ptr<Scheduler> scheduler, QWidget* parent)
    : QWidget(parent), player_(player), library_(library), scheduler_(std::move(scheduler)),
      badge_(new DemoBadge(this)), lourd_(new DemoButton(this)), funky_(new DemoButton(this)),
      loading_(new DemoLoadingRow(this)), hint_(new DemoPowerHint(this))
{
    setAccessibleName(localized("a11y.demo.section"));
    markAsGroup(*this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addWidget(lourd_, 0, Qt::AlignVCenter);
    row->addWidget(funky_, 0, Qt::AlignVCenter);
    row->addWidget(loading_, 0, Qt::AlignVCenter);
    // A compact strip at its natural size: its well never stretches across the tab.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(lourd_, &QAbstractButton::clicked, this, [this] { press(DemoPlayer::DemoType::lourd); });
    connect(funky_, &QAbstractButton::clicked, this, [this] { press(DemoPlayer::DemoType::funky); });
    connect(&player_, &DemoPlayer::poweredChanged, this, &DemoButtonsView::setPowered);
    connect(&player_, &DemoPlayer::isPlayingChanged, this, &DemoButtonsView::refresh);
    connect(&player_, &DemoPlayer::currentDemoChanged, this, &DemoButtonsView::refresh);
    connect(&library_, &BassSampleLibrary::loadedChanged, this, &DemoButtonsView::refresh);
    // The signal reports just later changes, so the present power state is read once here, before
    // the first refresh.
    powered_ = player_.isPowered();
    refresh();
}

DemoButtonsView::~DemoButtonsView()
{
    // Once shown, the hint belongs to the window and would not be destroyed with the strip. If the
    // window has already destroyed it, the QPointer is null and the delete does nothing.
    delete hint_.data();
}

DemoButton* DemoButtonsView::button(DemoPlayer::DemoType type) const
{
    return type == DemoPlayer::DemoType::lourd ? lourd_ : funky_;
}

bool DemoButtonsView::showsLoadingRow() const
{
    return !library_.isLoaded();
}

void DemoButtonsView::setPowered(bool powered)
{
    powered_ = powered;
    refresh();
}

void DemoButtonsView::setHintRequest(int request)
{
    // The counter starts at 0, so a first request of 0 shows nothing, and passing the same value
    // again does not flash the hint twice.
    if (request == hintRequest_)
        return;
    hintRequest_ = request;
    flashPowerHint();
}

void DemoButtonsView::flashPowerHint()
{
    showPowerHint_ = true;
    // Each flash gets its own number, so an older timer cannot cut a newer flash short. With
    // presses at 0 s and 1 s, the call at 2.5 s finds number 2 instead of 1 and returns; the one
    // at 3.5 s hides the hint.
    const int generation = ++hintGeneration_;
    placeHint();
    scheduler_->after(hintSeconds, [this, generation] {
        if (hintGeneration_ != generation)
            return;
        showPowerHint_ = false;
        // The window may have destroyed the hint while the timer ran.
        if (hint_)
            hint_->present(false);
    });
}

void DemoButtonsView::press(DemoPlayer::DemoType type)
{
    const auto& state = button(type)->state();
    switch (demoButtonAction(state, powered_)) {
    case DemoButtonAction::showPowerHint:
        flashPowerHint();
        break;
    case DemoButtonAction::stop:
        player_.stop();
        break;
    case DemoButtonAction::play:
        player_.play(type);
        break;
    }
}

void DemoButtonsView::refresh()
{
    const bool loaded = library_.isLoaded();
    for (auto type : {DemoPlayer::DemoType::lourd, DemoPlayer::DemoType::funky}) {
        // The state is computed afresh for both buttons, since starting one loop also changes the
        // other from idle to blocked.
        button(type)->setState(demoButtonState(type, powered_, player_.isPlaying(), player_.currentDemo()));
        // The buttons and the loading row are never shown together: one gives way to the other
        // when the library reports its loops as loaded.
        button(type)->setVisible(loaded);
    }
    loading_->setVisible(!loaded);
    badge_->setPowered(powered_);
    update();
}

void DemoButtonsView::placeHint()
{
    // The bubble hangs below the strip, over the neighbouring views: it lives in the
    // window, above everything else in it.
    if (!showPowerHint_ || !hint_)
        return;
    // A strip that is itself the top-level widget keeps the hint as its own child.
    QWidget* host = window() != this ? window() : this;
    if (hint_->parentWidget() != host)
        hint_->setParent(host);
    const QSize size = hint_->sizeHint();
    // The drop is measured to the bubble's bottom edge. For a strip of 200 by 40 and a bubble of
    // 120 by 26, the bottom centre is at (100, 74) in the strip's coordinates, so the bubble
    // starts at (40, 48), 8 points below the strip.
    const QPoint bottom = mapTo(host, QPoint(width() / 2, height() + hintDrop));
    hint_->setGeometry(bottom.x() - size.width() / 2, bottom.y() - size.height(), size.width(),
                       size.height());
    // Moves and resizes come through here as well, so a bubble already presented is just
    // repositioned and its fade is not started again.
    if (!hint_->isPresented())
        hint_->present(true);
    hint_->raise();
}

void DemoButtonsView::moveEvent(QMoveEvent*)
{
    // The hint is no child of the strip while it hangs in the window, so it has to be moved along
    // by hand.
    placeHint();
}

void DemoButtonsView::resizeEvent(QResizeEvent*)
{
    placeHint();
}

void DemoButtonsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDemoFrame(painter, rect(), BrandColor::well().color(this), BrandColor::line().color(this));
}

} // namespace qv
