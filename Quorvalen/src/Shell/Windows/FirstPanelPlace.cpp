#include "Shell/Windows/FirstPanelPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace qv {

FirstPanelPlace::FirstPanelPlace(QWidget& panel, QWidget& owner, PanelPlacement::Placement placement,
                                 std::function<void()> refit)
    : QObject(&panel), panel_(&panel), owner_(owner), placement_(placement), refit_(std::move(refit))
{
}

void FirstPanelPlace::placeFirstTime()
{
    placeBesideOwner();
    if (followsOwner_)
        return;
    followsOwner_ = true;
    owner_.installEventFilter(this);
    QTimer::singleShot(settlingMilliseconds, this, [this] {
        followsOwner_ = false;
        owner_.removeEventFilter(this);
    });
}

bool FirstPanelPlace::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the owner also hears of its children going, the panel among them,
    // which is then no widget any more.
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && watched == &owner_
        && followsOwner_ && panel_ != nullptr && panel_->isVisible())
        placeBesideOwner();
    return QObject::eventFilter(watched, event);
}

void FirstPanelPlace::placeBesideOwner()
{
    if (panel_ == nullptr)
        return;
    const QScreen* screen = owner_.screen() != nullptr ? owner_.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // A panel larger than the screen's free area shrinks to it first (keeping to its sizing
    // rule), so that the place is worked out for the size it shows at.
    const QSize frame = panel_->frameGeometry().size() - panel_->size();
    const QSize room = area.size() - frame;
    if (panel_->width() > room.width() || panel_->height() > room.height()) {
        panel_->resize(panel_->size().boundedTo(room));
        if (refit_)
            refit_();
    }
    const auto origin = PanelPlacement::origin(placement_, QRectF(owner_.frameGeometry()),
                                               QSizeF(panel_->frameGeometry().size()), QRectF(area));
    if (origin)
        panel_->move(origin->toPoint());
}

} // namespace qv
