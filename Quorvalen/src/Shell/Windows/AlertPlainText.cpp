/*
 * Filters the whole application's events and switches each message box to plain text as it is
 * shown.
 */
#include "Shell/Windows/AlertPlainText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

namespace qv {

AlertPlainText::AlertPlainText(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool AlertPlainText::eventFilter(QObject* watched, QEvent* event)
{
    // Before the alert's own show lays its labels out.
    if (event->type() != QEvent::Show)
        return false;
    auto* alert = qobject_cast<QMessageBox*>(watched);
    if (alert == nullptr)
        return false;
    alert->setTextFormat(Qt::PlainText);
    // The details sit in a label of their own, which the alert's text format does not reach;
    // without details there may be none.
    if (auto* details = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextFormat(Qt::PlainText);
    return false;
}

} // namespace qv
