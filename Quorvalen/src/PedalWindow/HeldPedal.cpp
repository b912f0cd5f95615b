/*
 * Shows a picture of the dragged item at the pointer. carry takes the picture and sizes the
 * widget, follow positions it from the hand, and drop clears it; a null picture means that nothing
 * is held. carry leaves the position alone, so follow has to be called to place the copy. The
 * widget is larger than the picture by shadowRoom on each side, which follow and paintEvent both
 * have to allow for.
 */
#include "PedalWindow/HeldPedal.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace qv {

namespace {

constexpr double lift = 1.04;
constexpr int shadowRoom = 12;

} // namespace

HeldPedal::HeldPedal(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    markAsDecorative(*this);
    // The shadow follows the picture's own outline, 4 points down.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 4);
    setGraphicsEffect(shadow);
    hide();
}

void HeldPedal::carry(QWidget* item)
{
    picture_ = QPixmap();
    if (item && !item->size().isEmpty()) {
        // Only the item itself, without the window background a grab would fill in.
        const qreal ratio = item->devicePixelRatioF();
        // Allocated in device pixels and then tagged with the ratio: an item 100 wide on a screen
        // of ratio 2 gets 200 pixels and still measures 100.
        picture_ = QPixmap(item->size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        item->render(&picture_, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    if (picture_.isNull()) {
        hide();
        return;
    }
    const QSizeF size = QSizeF(item->size()) * lift;
    resize(int(size.width()) + 2 * shadowRoom, int(size.height()) + 2 * shadowRoom);
    show();
    raise();
}

void HeldPedal::follow(const PedalHand& hand)
{
    if (picture_.isNull())
        return;
    // Scaled about its centre, so the grown picture overhangs the item's corner equally.
    const QSizeF item = QSizeF(picture_.deviceIndependentSize());
    // An item 100 wide is drawn 104 wide, so the copy starts 2 further left than the held corner,
    // and the widget another 12 for the shadow.
    const QPointF overhang((lift - 1) * item.width() / 2, (lift - 1) * item.height() / 2);
    move((hand.heldOrigin() - overhang - QPointF(shadowRoom, shadowRoom)).toPoint());
}

void HeldPedal::drop()
{
    picture_ = QPixmap();
    hide();
}

void HeldPedal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(shadowRoom, shadowRoom, width() - 2 * shadowRoom, height() - 2 * shadowRoom);
    painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
}

} // namespace qv
