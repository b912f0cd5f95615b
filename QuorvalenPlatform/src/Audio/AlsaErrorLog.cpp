#include "AlsaErrorLog.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qv {

Q_LOGGING_CATEGORY(alsaLog, "quorvalen.alsa", QtInfoMsg)

namespace {

// The library may report from a stream's thread: nothing is formatted or written
// unless the category is enabled.
void logAlsaError(const char* file, int line, const char* function, int error, const char* format, ...)
{
    if (!alsaLog().isDebugEnabled())
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (error != 0)
        qCDebug(alsaLog, "%s:%d (%s) %s: %s", file, line, function, text, snd_strerror(error));
    else
        qCDebug(alsaLog, "%s:%d (%s) %s", file, line, function, text);
}

} // namespace

void routeAlsaErrorsToLog()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&logAlsaError); });
}

} // namespace qv
