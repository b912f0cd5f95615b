/*
 * Shows a hidden stompbox as a scaled picture and passes mouse events and accessibility calls on
 * to it. Painting renders the stompbox, or takes its picture from the shared pixmap cache. Mouse
 * positions are divided by the scale on the way in, so the stompbox works in its natural
 * coordinates throughout.
 */
#include "PedalWindow/BoardStompbox.h"

#include "Pedals/PedalStompbox.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace qv {

BoardStompbox::BoardStompbox(const PedalSpec& spec, double scale, QWidget* parent)
    : QWidget(parent), stompbox_(new PedalStompbox(spec, this)), scale_(scale)
{
    // The stompbox only draws into this picture and takes the events handed to it; this slot
    // speaks for it.
    stompbox_->hide();
    markAsDecorative(*stompbox_);
    setAccessibleName(PedalStompbox::accessibilityLabel(spec.design));
    resize(sizeHint());
}

QString BoardStompbox::accessibleValue() const
{
    return stompbox_->accessibleValue();
}

bool BoardStompbox::accessibleSelected() const
{
    return stompbox_->isSelected();
}

void BoardStompbox::accessiblePress()
{
    stompbox_->activate();
}

QStringList BoardStompbox::accessibleNamedActions() const
{
    return QStringList{stompbox_->toggleActionName()} + moves_.names();
}

void BoardStompbox::accessibleNamedAction(int index)
{
    // Follows the order of accessibleNamedActions: 0 switches the pedal and 2 runs the second
    // move. An index past the end does nothing.
    if (index == 0)
        return stompbox_->toggle();
    const QStringList moves = moves_.names();
    if (index - 1 < moves.size())
        moves_.run(moves[index - 1]);
}

QSize BoardStompbox::naturalSize() const
{
    return stompbox_->sizeHint();
}

void BoardStompbox::setScale(double scale)
{
    scale_ = scale;
    resize(sizeHint());
    update();
}

QSize BoardStompbox::sizeHint() const
{
    const QSize natural = naturalSize();
    // Rounded up so that no edge is cut off: 91 at a scale of 0.55 is 50.05, which becomes 51.
    return QSize(int(std::ceil(natural.width() * scale_)), int(std::ceil(natural.height() * scale_)));
}

bool BoardStompbox::isControlAt(QPointF position) const
{
    return stompbox_->isControlAt(position / scale_);
}

void BoardStompbox::paintEvent(QPaintEvent*)
{
    const double pixels = scale_ * devicePixelRatioF();
    const std::optional<QString> key = stompbox_->key().cacheKey(pixels);
    QPixmap picture;
    // A stompbox without a key is rendered afresh on each paint and never stored.
    if (!key || !QPixmapCache::find(*key, &picture)) {
        picture = QPixmap::fromImage(stompbox_->render(pixels));
        if (key)
            QPixmapCache::insert(*key, picture);
    }
    // Set on each paint because the key holds only the product: scale 1 at ratio 1 and scale 0.5
    // at ratio 2 share one entry.
    picture.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void BoardStompbox::forward(QMouseEvent* event)
{
    const QPointF local = event->position() / scale_;
    QMouseEvent scaled(event->type(), local, stompbox_->mapToGlobal(local), event->button(), event->buttons(),
                       event->modifiers());
    QCoreApplication::sendEvent(stompbox_, &scaled);
    // The hidden stompbox cannot show its own changes, so this widget repaints after each event.
    update();
}

void BoardStompbox::mousePressEvent(QMouseEvent* event)
{
    forward(event);
}
void BoardStompbox::mouseMoveEvent(QMouseEvent* event)
{
    forward(event);
}
void BoardStompbox::mouseReleaseEvent(QMouseEvent* event)
{
    forward(event);
}
void BoardStompbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    forward(event);
}

} // namespace qv
