/*
 * Ties a widget's hover reports to the shared quick help; the topic's bytes are read as Latin-1.
 */
#include "Shell/Views/QuickHelpHover.h"

#include "Shell/Help/QuickHelp.h"
#include "Shell/Views/HoverReporter.h"

#include <QWidget>

namespace qv {

void reportQuickHelpHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& shown) {
        QuickHelp::shared().hoverChanged(entered, shown);
    });
}

} // namespace qv
