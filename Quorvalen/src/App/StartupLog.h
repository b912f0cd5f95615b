#pragma once

#include <QLoggingCategory>

namespace qv {

// The moments of a launch, for measuring it (tools/measure-startup.py): off unless the
// category "quorvalen.startup" is enabled at the info level
// (QT_LOGGING_RULES="quorvalen.startup.info=true").
Q_DECLARE_LOGGING_CATEGORY(startupLog)

// Logs `moment` with the seconds since the process began. [main thread]
void logStartupMoment(const char* moment);

} // namespace qv
