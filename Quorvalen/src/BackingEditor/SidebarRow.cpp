/*
 * Implements one sidebar row as a widget that leaves painting, clicking and drop rules to
 * callbacks and a delegate set by its owner. A left press is remembered in pressed_; it then
 * becomes either a drag, once the pointer has moved far enough, or a click on release. Drag events
 * over the row are passed to drop_, whose answer decides whether they are accepted. An accessible
 * interface offers the same click and the row's actions to assistive technology.
 */
#include "BackingEditor/SidebarRow.h"

#include "Accessibility/AccessibleFactory.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qv {

namespace {

// A button, selected while its section is the one shown; pressing it does what a click does,
// and the row's own actions (moving it, removing it) are spoken actions of the same names. A
// row chosen by a named action is an entry of its list rather than a button.
class SidebarRowAccessible : public QAccessibleWidget {
public:
    explicit SidebarRowAccessible(SidebarRow* row) : QAccessibleWidget(row, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        return row()->chooseAction().isEmpty() ? QAccessible::Button : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = row()->isSelectable();
        state.selected = row()->isSelected();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (!row()->chooseAction().isEmpty())
            names << row()->chooseAction();
        for (const QAction* action : row()->actions())
            names << action->text();
        return names;
    }

    void doAction(const QString& name) override
    {
        // The check for an empty name keeps a row without a choose action from being pressed by a
        // request with an empty name.
        if (name == pressAction() || (!row()->chooseAction().isEmpty() && name == row()->chooseAction()))
            return row()->press();
        // Actions are matched by their text, so of two with the same text only the first is
        // triggered.
        for (QAction* action : row()->actions())
            if (action->text() == name)
                return action->trigger();
    }

private:
    SidebarRow* row() const { return static_cast<SidebarRow*>(widget()); }
};

} // namespace

SidebarRow::SidebarRow(Painter painter, QSize size, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), size_(size)
{
    installAccessibleFactory<SidebarRow, SidebarRowAccessible>();
    setMinimumHeight(size.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setPayload(QString payload, QString window)
{
    payload_ = std::move(payload);
    window_ = std::move(window);
}

void SidebarRow::press()
{
    if (clicked_)
        clicked_(rect().center());
}

QPixmap SidebarRow::dragPicture()
{
    return dragPicture_ ? dragPicture_() : grab();
}

void SidebarRow::setDrop(ScoreDropDelegate drop)
{
    drop_ = std::move(drop);
    // Qt sends drag events only to widgets that accept drops, so a row that was never given rules
    // does not reach the handlers below.
    setAcceptDrops(true);
}

void SidebarRow::setMarked(bool marked)
{
    // Hover rules may set the same mark repeatedly; only a real change asks for a repaint.
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

QString SidebarRow::toolTipAt(QPoint point) const
{
    const QString part = toolTipAt_ ? toolTipAt_(point) : QString();
    return part.isEmpty() ? toolTip() : part;
}

bool SidebarRow::event(QEvent* event)
{
    // Without a tip for parts of the row, the standard tooltip handling is enough.
    if (event->type() != QEvent::ToolTip || !toolTipAt_)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    // Moving from a mark with help to a place without any has to take down the tip still on
    // screen.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, rect(), marked_);
}

void SidebarRow::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called because it would ignore the event and let the press go on to
    // the parent.
    if (event->button() == Qt::LeftButton)
        pressed_ = event->position().toPoint();
}

void SidebarRow::mouseMoveEvent(QMouseEvent* event)
{
    // A drag needs a left press on this row, a payload and enough movement; below the threshold
    // the press can still end as a click.
    if (!pressed_ || payload_.isEmpty()
        || (event->position().toPoint() - *pressed_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so that a release arriving afterwards is not taken for a
    // click.
    pressed_.reset();
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release().
    drag->setMimeData(ScoreDropDelegate::itemProvider(payload_, window_).release());
    drag->setPixmap(dragPicture());
    drag->exec(Qt::MoveAction);
}

void SidebarRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is read and cleared first, and nothing of the row is used once the callback has
    // returned.
    const bool click = pressed_.has_value();
    pressed_.reset();
    if (click && clicked_)
        clicked_(event->position().toPoint());
}

void SidebarRow::dragEnterEvent(QDragEnterEvent* event)
{
    // Ignoring the enter event tells Qt that this row does not take the drag; the hover rule is
    // told only of drags that passed.
    if (!drop_.validateDrop(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    drop_.dropEntered(event->mimeData());
}

void SidebarRow::dragMoveEvent(QDragMoveEvent* event)
{
    // Asked again on every move, since the answer may change while the drag is over the row.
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
