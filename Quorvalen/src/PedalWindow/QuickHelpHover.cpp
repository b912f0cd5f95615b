/*
 * Forwards a widget's hover changes to the shared quick help, with the topic converted from
 * Latin-1 once, on attaching.
 */
#include "PedalWindow/QuickHelpHover.h"

#include "Help/QuickHelp.h"
#include "Shell/Views/HoverReporter.h"

namespace qv {

void reportHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

} // namespace qv
