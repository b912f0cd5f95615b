/*
 * Passes a widget's pointer enter and leave reports on to the shared quick help, keyed by topic.
 */
#include "Metronome/MetronomeHover.h"

#include "Shell/Help/QuickHelp.h"
#include "Shell/Views/HoverReporter.h"

namespace qv {

void reportMetronomeHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

} // namespace qv
