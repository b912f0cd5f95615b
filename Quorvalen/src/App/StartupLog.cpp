#include "App/StartupLog.h"

#include <QFile>

#include <ctime>
#include <optional>
#include <unistd.h>

namespace qv {

Q_LOGGING_CATEGORY(startupLog, "quorvalen.startup", QtWarningMsg)

namespace {

// Seconds since the process began, as the kernel counts it (to a clock tick); none when it
// cannot be read.
std::optional<double> secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The command name may hold spaces: the fields are counted after its closing bracket.
    const QByteArray text = stat.readAll();
    const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeField = 19; // the 22nd field of the line, the 20th after the name
    if (fields.size() <= startTimeField)
        return std::nullopt;
    bool ok = false;
    const double ticks = fields[startTimeField].toDouble(&ok);
    timespec now{};
    if (!ok || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9
           - ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

void logStartupMoment(const char* moment)
{
    if (!startupLog().isInfoEnabled())
        return;
    const auto seconds = secondsSinceProcessStart();
    qCInfo(startupLog, "%s %s s", moment,
           seconds ? qPrintable(QString::number(*seconds, 'f', 3)) : "unknown");
}

} // namespace qv
