/*
 * Turns a delay in seconds into a precise single-shot timer, tied to a context object whose
 * destruction drops the pending step.
 */
#include "Audio/Scheduler.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace qv {

void QtScheduler::after(double seconds, std::function<void()> step)
{
    const auto milliseconds = static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000.0));
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &context_, std::move(step));
}

std::unique_ptr<Scheduler> makeQtScheduler()
{
    return std::make_unique<QtScheduler>();
}

} // namespace qv
