#include "Shell/Windows/AlertReading.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

namespace qv {

AlertReading::AlertReading(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool AlertReading::eventFilter(QObject* watched, QEvent* event)
{
    // Before the alert's own show lays its labels out.
    if (event->type() != QEvent::Show)
        return false;
    auto* alert = qobject_cast<QMessageBox*>(watched);
    if (alert == nullptr)
        return false;
    alert->setTextFormat(Qt::PlainText);
    // Qt's message box names the labels that hold its details and its sign.
    if (auto* details = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextFormat(Qt::PlainText);
    if (auto* icon = alert->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        markAsDecorative(*icon);
    return false;
}

} // namespace qv
