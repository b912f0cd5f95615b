/*
 * Watches the whole application's events and marks a message box's icon label as decorative when
 * the box is shown.
 */
#include "Shell/Windows/AlertIconHiding.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

namespace qv {

AlertIconHiding::AlertIconHiding(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool AlertIconHiding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    if (auto* alert = qobject_cast<QMessageBox*>(watched)) {
        // Qt's message box names the label that holds its sign.
        if (auto* icon = alert->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            markAsDecorative(*icon);
    }
    // The event is only observed; returning true would keep the alert from handling its own show.
    return false;
}

} // namespace qv
