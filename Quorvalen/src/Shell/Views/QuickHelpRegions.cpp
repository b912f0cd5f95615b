/*
 * Remembers the last topic and, on a change, sends its leave before the new one's enter, passing
 * over repeats and empty topics.
 */
#include "Shell/Views/QuickHelpRegions.h"

#include "Shell/Help/QuickHelp.h"

namespace qv {

void QuickHelpRegions::pointAt(const QString& topic)
{
    if (topic == topic_)
        return;
    if (!topic_.isEmpty())
        QuickHelp::shared().hoverChanged(false, topic_);
    topic_ = topic;
    if (!topic_.isEmpty())
        QuickHelp::shared().hoverChanged(true, topic_);
}

} // namespace qv
