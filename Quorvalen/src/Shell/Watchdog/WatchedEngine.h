#pragma once

#include <QObject>

#include <string>

namespace qv {

class AudioWatchdog;

// What the audio watchdog needs of the engine it watches.
class WatchedEngine {
public:
    virtual ~WatchedEngine() = default;
    // [main thread] Stops the engine if running and starts it again shortly after.
    virtual void restart() = 0;
    // [main thread] Shows the error text of `errorKey` and stops the engine.
    virtual void failRecovery(const std::string& errorKey) = 0;
};

// Wires the watchdog's two actions to the engine: a dead engine is restarted and
// a failed recovery reported with "amp.error.watchdog", each as a job on the main
// thread that does nothing once `engineLifetime` is gone.
// [main thread]
void connectWatchdog(AudioWatchdog& watchdog, QObject* engineLifetime, WatchedEngine& engine);

} // namespace qv
