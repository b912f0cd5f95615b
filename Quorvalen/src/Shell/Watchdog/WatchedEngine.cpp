/*
 * Turns the watchdog's callbacks into queued calls, so the engine restarts after the check that
 * found it dead has returned.
 */
#include "Shell/Watchdog/WatchedEngine.h"

#include "Shell/Watchdog/AudioWatchdog.h"

#include <QPointer>

namespace qv {

void connectWatchdog(AudioWatchdog& watchdog, QObject* engineLifetime, WatchedEngine& engine)
{
    QPointer<QObject> lifetime(engineLifetime);
    // A plain pointer guarded only by `lifetime`: the engine must live at least as long as that
    // object.
    WatchedEngine* target = &engine;
    watchdog.onDeadEngine = [lifetime, target] {
        if (lifetime)
            QMetaObject::invokeMethod(
                lifetime, [target] { target->restart(); }, Qt::QueuedConnection);
    };
    watchdog.onRecoveryFailed = [lifetime, target] {
        if (lifetime)
            QMetaObject::invokeMethod(
                lifetime, [target] { target->failRecovery("amp.error.watchdog"); }, Qt::QueuedConnection);
    };
}

} // namespace qv
