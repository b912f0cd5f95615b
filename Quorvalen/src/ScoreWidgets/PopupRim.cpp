/*
 * Lays a transparent child over a popup and draws its border there, watching the popup's events to
 * keep its size and its place on top.
 */
#include "ScoreWidgets/PopupRim.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QEvent>
#include <QPainter>

namespace qv {

PopupRim::PopupRim(QWidget& popup) : QWidget(&popup)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    markAsDecorative(*this);
    setGeometry(popup.rect());
    raise();
    popup.installEventFilter(this);
}

void PopupRim::attach(QWidget& popup)
{
    // Not leaked: the popup is its parent and deletes it.
    new PopupRim(popup);
}

bool PopupRim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PopupRim::paintEvent(QPaintEvent*)
{
    // Taken at each paint: an open popup follows a change of appearance.
    QPainter painter(this);
    painter.setPen(QPen(BrandColor::line().color(this), 1));
    // A pen 1 wide straddles its path, so insetting by half keeps the whole line inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
