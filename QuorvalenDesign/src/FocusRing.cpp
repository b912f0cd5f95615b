#include "FocusRing.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

FocusRing::FocusRing()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* control)
{
    if (control_)
        control_->removeEventFilter(this);
    control_ = control;
    if (control == nullptr) {
        hide();
        return;
    }
    control->installEventFilter(this);
    setParent(control->window());
    place();
}

void FocusRing::place()
{
    if (!control_ || !control_->isVisible()) {
        hide();
        return;
    }
    const QPoint corner = control_->mapTo(control_->window(), QPoint(0, 0));
    setGeometry(QRect(corner, control_->size()).adjusted(-margin, -margin, margin, margin));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), BrandMetrics::radiusControl + 2,
                        BrandMetrics::radiusControl + 2);
    painter.strokePath(ring, QPen(BrandColor::accent().color(control_.data()), 2));
}

} // namespace qv
