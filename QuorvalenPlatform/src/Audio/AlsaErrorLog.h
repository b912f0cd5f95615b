#pragma once

#include <QLoggingCategory>

namespace qv {

// Where the ALSA library's own error lines go ("cannot find card '0'" on every device
// poll of a machine without a sound card): this category's debug level, off unless
// asked for with QT_LOGGING_RULES="quorvalen.alsa.debug=true".
Q_DECLARE_LOGGING_CATEGORY(alsaLog)

// [any thread] Replaces the library's handler, which prints to stderr, by one that
// writes to alsaLog; once per process, before the first ALSA call.
void routeAlsaErrorsToLog();

} // namespace qv
