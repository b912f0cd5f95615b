/*
 * An event filter, parented to the widget it watches, turns Enter and Leave into calls of
 * `report_` with the stored topic and lets the events go on.
 */
#include "Shell/Views/HoverReporter.h"

#include <QEvent>
#include <QWidget>

namespace qv {

HoverReporter::HoverReporter(QWidget* widget, QString topic, Report report)
    : QObject(widget), topic_(std::move(topic)), report_(std::move(report))
{
    widget->installEventFilter(this);
}

void HoverReporter::attach(QWidget* widget, QString topic, Report report)
{
    // The widget, as QObject parent, deletes the reporter, so no pointer is kept.
    new HoverReporter(widget, std::move(topic), std::move(report));
}

bool HoverReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        report_(event->type() == QEvent::Enter, topic_);
    return QObject::eventFilter(watched, event);
}

} // namespace qv
