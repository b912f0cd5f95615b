#include "Shell/Views/ColumnScroll.h"

#include <QEvent>

namespace qv {

ColumnScroll::ColumnScroll(QWidget* column, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(column);
}

bool ColumnScroll::viewportEvent(QEvent* event)
{
    // The view resized, or its scroll bar came or went: the column fits the new width.
    if (event->type() == QEvent::Resize && widget() != nullptr)
        widget()->setMaximumWidth(viewport()->width());
    return QScrollArea::viewportEvent(event);
}

} // namespace qv
