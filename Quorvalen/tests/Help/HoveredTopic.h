#pragma once

#include "Shell/Help/QuickHelp.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace qv::test {

// The topic the quick help shows while the pointer is over `widget` (the panel shown);
// the pointer leaves it again afterwards.
inline QString hoveredTopic(QWidget* widget)
{
    QuickHelp& help = QuickHelp::shared();
    const bool shown = help.isPanelShown();
    help.setPanelShown(true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    const QString topic = help.shownTopic();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    help.setPanelShown(shown);
    return topic;
}

} // namespace qv::test
