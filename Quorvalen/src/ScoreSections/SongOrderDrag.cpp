/*
 * Turns mouse movement on one widget into a Qt drag and passes the drag events of another to a
 * ScoreDropDelegate. What is dragged travels as prefixed text: rowPayload and sectionPayload write
 * it, and read parses it back. A source hands that text and its window's identity to the
 * delegate's item provider, and a target refreshes its own window identity before each event it
 * handles. Both helpers are event filters parented to the widget they watch, so the widget's
 * destruction ends them too.
 */
#include "ScoreSections/SongOrderDrag.h"

#include "ScoreWidgets/ScoreDropDelegate.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qv::SongOrderDrag {

namespace {

// Neither prefix begins the other, so a text can match at most one of them in read.
const QString movePrefix = QStringLiteral("form:");
const QString sectionPrefix = QStringLiteral("section:");

// The name on the section's colour, as the drag shows it under the pointer.
QPixmap dragPreview(const QString& text, const QFont& font, const QColor& tint, const QWidget* source)
{
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 16, metrics.height() + 8);
    const qreal ratio = source->devicePixelRatioF();
    // The pixmap is sized in device pixels while painting stays in logical ones: at ratio 2, a 60
    // by 24 preview gets 120 by 48 pixels.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, and the corners outside the rounded path are not
    // painted later.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath back = continuousRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4);
    painter.fillPath(back, tint);
    painter.setFont(font);
    painter.setPen(BrandColor::ink().color(source));
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter, text);
    return pixmap;
}

// Watches presses and moves without consuming them, so a button underneath still clicks normally.
// Only the move that starts a drag is swallowed.
class DragSource : public QObject {
public:
    DragSource(QWidget* source, QString payload, QString preview, QFont font, QColor tint)
        : QObject(source), source_(source), payload_(std::move(payload)), preview_(std::move(preview)),
          font_(std::move(font)), tint_(tint)
    {
        source->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton)
                pressedAt_ = press->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressedAt_.reset();
        } else if (event->type() == QEvent::MouseMove && pressedAt_) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both axes: with a threshold of 10, a move of 6 across and
            // 4 down is enough.
            if ((move->position().toPoint() - *pressedAt_).manhattanLength()
                >= QApplication::startDragDistance()) {
                // Disarmed before the drag starts, because the release that ends a drag may not
                // reach this filter; a press left over would start another drag on the next move.
                pressedAt_.reset();
                startDrag();
                return true;
            }
        }
        return false;
    }

private:
    void startDrag()
    {
        auto* drag = new QDrag(source_);
        // QDrag takes ownership of the mime data, so release() must give it up here.
        drag->setMimeData(ScoreDropDelegate::itemProvider(payload_, windowOf(source_)).release());
        const QPixmap preview = dragPreview(preview_, font_, tint_, source_);
        drag->setPixmap(preview);
        drag->setHotSpot(QPoint(12, preview.height() / 2));
        // exec runs its own event loop, in which a drop can lead to the source being deleted, and
        // this filter with it. After exec, only this local guard may be used, not the members.
        QPointer<QWidget> source = source_;
        drag->exec(Qt::MoveAction);
        // A button pressed to start the drag never saw its release.
        if (auto* button = qobject_cast<QAbstractButton*>(source.data()))
            button->setDown(false);
    }

    QWidget* source_;
    QString payload_;
    QString preview_;
    QFont font_;
    QColor tint_;
    std::optional<QPoint> pressedAt_;
};

class DropTarget : public QObject {
public:
    DropTarget(QWidget* target, ScoreDropDelegate delegate)
        : QObject(target), target_(target), delegate_(std::move(delegate))
    {
        // Without this, Qt delivers no drag events to the widget.
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The target may have moved into its window after it was made.
        delegate_.window = windowOf(target_);
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            delegate_.dropEntered(enter->mimeData());
            // The entry must be answered as well as noted: a widget that ignores it gets no move
            // events for that drag.
            answer(*enter, delegate_.dropUpdated(enter->mimeData()));
            return true;
        }
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(event);
            answer(*move, delegate_.dropUpdated(move->mimeData()));
            return true;
        }
        case QEvent::DragLeave:
            delegate_.dropExited();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            answer(*drop, delegate_.performDrop(drop->mimeData()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Enter and move events derive from QDropEvent, so one function answers all three kinds. The
    // action is forced to a move, whatever the modifier keys proposed.
    static void answer(QDropEvent& event, bool accepted)
    {
        if (accepted) {
            event.setDropAction(Qt::MoveAction);
            event.accept();
        } else {
            event.ignore();
        }
    }

    QWidget* target_;
    ScoreDropDelegate delegate_;
};

} // namespace

QString rowPayload(std::int64_t row)
{
    return movePrefix + QString::number(row);
}

QString sectionPayload(const std::string& label)
{
    return sectionPrefix + QString::fromStdString(label);
}

// "form:3" gives row 3. "form:x", or a number too large for 64 bits, falls through both tests and
// gives none. "form:-1" parses as row -1, so range checks belong to the caller.
std::optional<Payload> read(const QString& text)
{
    if (text.startsWith(movePrefix)) {
        bool number = false;
        const qlonglong row = text.mid(movePrefix.size()).toLongLong(&number);
        if (number)
            return Payload{row, {}};
    }
    if (text.startsWith(sectionPrefix))
        return Payload{std::nullopt, text.mid(sectionPrefix.size()).toStdString()};
    return std::nullopt;
}

// The identity is the top-level window's address in hexadecimal, so it has meaning only within
// this process and while that window lives. `widget` must not be null.
QString windowOf(const QWidget* widget)
{
    return QString::number(reinterpret_cast<quintptr>(widget->window()), 16);
}

void makeDraggable(QWidget* source, QString payload, QString preview, QFont font, QColor tint)
{
    new DragSource(source, std::move(payload), std::move(preview), std::move(font), tint);
}

void makeDropTarget(QWidget* target, ScoreDropDelegate delegate)
{
    new DropTarget(target, std::move(delegate));
}

} // namespace qv::SongOrderDrag
