/*
 * Keeps the ring's overlay lined up with the control it follows. follow() puts event filters on
 * the control and its parents below the window, and eventFilter() answers their moves, size
 * changes, shows and hides by calling place(), which repositions the ring or hides it.
 */
#include "FocusRing.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

FocusRing::FocusRing()
{
    // The overlay lies on top of the control and would otherwise take the clicks meant for it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* control)
{
    // Widgets destroyed meanwhile read as null here and are skipped.
    for (const QPointer<QWidget>& widget : watched_)
        if (widget)
            widget->removeEventFilter(this);
    watched_.clear();
    control_ = control;
    if (control == nullptr) {
        hide();
        return;
    }
    // The control moves in its window also when a panel around it moves or grows.
    for (QWidget* widget = control; widget != nullptr && !widget->isWindow();
         widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.emplace_back(widget);
    }
    // Reparenting a widget hides it, so place() has to come afterwards to show it again.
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
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the 2 pixel pen, so the widget's edge does not cut the stroke.
    QPainterPath ring;
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), BrandMetrics::radiusControl + 2,
                        BrandMetrics::radiusControl + 2);
    painter.strokePath(ring, QPen(BrandColor::accent().color(control_.data()), 2));
}

} // namespace qv
