#pragma once

#include "Shell/Watchdog/MonotonicClock.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

// Notices that a live audio engine has stopped rendering and asks its owner to
// restart it, a bounded number of times per series.
//
// The engine's render callback calls heartbeat(), which only stores the current
// monotonic time in an atomic; a main-thread timer reads it every check interval.
// A heartbeat older than the timeout calls onDeadEngine and suspends checks for a
// grace period; when the attempts of a series are used up the watchdog stops and
// calls onRecoveryFailed instead. A series ends with a healthy check more than
// `seriesWindow` after its first attempt.
class AudioWatchdog : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds seriesWindow{30};
    static constexpr std::chrono::seconds recoveryGrace{5};

    // [main thread]
    AudioWatchdog(double timeoutSeconds, double checkIntervalSeconds, std::int64_t maxRecoveryAttempts,
                  const MonotonicClock& clock = MonotonicClock::steady(), QObject* parent = nullptr);

    // Called for each recovery attempt, on the main thread from inside a check.
    std::function<void()> onDeadEngine;
    // Called once when a detection finds the series' attempts used up.
    std::function<void()> onRecoveryFailed;

    // [main thread] Starts checking (no effect when active); the heartbeat age
    // counts from now. Keeps the series counters.
    void start();
    // [main thread] Stops checking (no effect when inactive). Keeps the counters.
    void stop();
    // [audio thread] [any thread] Records that the engine rendered. Lock-free,
    // never allocates or posts anything.
    void heartbeat() noexcept;

    // [main thread] One check, as the timer runs it.
    void checkHeartbeat();

    bool isActive() const { return isActive_; }
    bool isRecovering() const { return isRecovering_; }
    std::int64_t recoveryAttempts() const { return recoveryAttempts_; }
    bool isTimerRunning() const { return timer_.isActive(); }

private:
    using TimePoint = MonotonicClock::TimePoint;

    void attemptRecovery(TimePoint now);
    TimePoint lastHeartbeat() const;

    const MonotonicClock& clock_;
    const MonotonicClock::Duration timeout_;
    const std::int64_t maxRecoveryAttempts_;
    std::atomic<std::int64_t> heartbeatTicks_;
    static_assert(std::atomic<std::int64_t>::is_always_lock_free);
    // Start and the end of a grace period count as a heartbeat.
    TimePoint heartbeatFloor_;
    std::optional<TimePoint> recoveringUntil_;
    std::optional<TimePoint> firstRecoveryAt_;
    std::int64_t recoveryAttempts_ = 0;
    bool isActive_ = false;
    bool isRecovering_ = false;
    QTimer timer_;
};

} // namespace qv
