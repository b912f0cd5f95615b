#include "BackingEditor/SidebarRow.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

SidebarRow::SidebarRow(Painter painter, QSize size, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), size_(size)
{
    setMinimumHeight(size.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setPayload(QString payload, QString window)
{
    payload_ = std::move(payload);
    window_ = std::move(window);
}

void SidebarRow::setDrop(ScoreDropDelegate drop)
{
    drop_ = std::move(drop);
    setAcceptDrops(true);
}

void SidebarRow::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, rect(), marked_);
}

void SidebarRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = event->position().toPoint();
}

void SidebarRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || payload_.isEmpty()
        || (event->position().toPoint() - *pressed_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressed_.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(ScoreDropDelegate::itemProvider(payload_, window_).release());
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

void SidebarRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_.has_value();
    pressed_.reset();
    if (click && clicked_)
        clicked_(event->position().toPoint());
}

void SidebarRow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!drop_.validateDrop(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    drop_.dropEntered(event->mimeData());
}

void SidebarRow::dragMoveEvent(QDragMoveEvent* event)
{
    if (drop_.dropUpdated(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SidebarRow::dragLeaveEvent(QDragLeaveEvent*)
{
    drop_.dropExited();
}

void SidebarRow::dropEvent(QDropEvent* event)
{
    if (drop_.performDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace qv
