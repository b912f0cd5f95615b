/*
 * Judges an engine by the age of its last heartbeat, in a small state machine driven by the timer.
 * `checkHeartbeat()` works in a fixed order: it ends a grace period that has run out, closes an
 * old series, and only then may count a new attempt. Only `heartbeatTicks_` is shared with the
 * audio thread; the rest is main-thread state without locking.
 */
#include "Shell/Watchdog/AudioWatchdog.h"

#include <algorithm>

namespace qv {

namespace {

MonotonicClock::Duration seconds(double value)
{
    return std::chrono::duration_cast<MonotonicClock::Duration>(std::chrono::duration<double>(value));
}

} // namespace

AudioWatchdog::AudioWatchdog(double timeoutSeconds, double checkIntervalSeconds,
                             std::int64_t maxRecoveryAttempts, const MonotonicClock& clock, QObject* parent)
    : QObject(parent), clock_(clock), timeout_(seconds(timeoutSeconds)),
      maxRecoveryAttempts_(maxRecoveryAttempts), heartbeatTicks_(clock.now().time_since_epoch().count()),
      heartbeatFloor_(clock.now())
{
    timer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(seconds(checkIntervalSeconds)));
    connect(&timer_, &QTimer::timeout, this, &AudioWatchdog::checkHeartbeat);
}

void AudioWatchdog::start()
{
    if (isActive_)
        return;
    isActive_ = true;
    isRecovering_ = false;
    recoveringUntil_.reset();
    heartbeatFloor_ = clock_.now();
    timer_.start();
}

void AudioWatchdog::stop()
{
    if (!isActive_)
        return;
    isActive_ = false;
    isRecovering_ = false;
    recoveringUntil_.reset();
    timer_.stop();
}

void AudioWatchdog::heartbeat() noexcept
{
    // QV_REALTIME: one relaxed atomic store.
    heartbeatTicks_.store(clock_.now().time_since_epoch().count(), std::memory_order_relaxed);
}

AudioWatchdog::TimePoint AudioWatchdog::lastHeartbeat() const
{
    const TimePoint beat{MonotonicClock::Duration(heartbeatTicks_.load(std::memory_order_relaxed))};
    // A beat older than the floor loses to it, so an engine that has not rendered since `start()`
    // still gets a full timeout.
    return std::max(beat, heartbeatFloor_);
}

void AudioWatchdog::checkHeartbeat()
{
    const TimePoint now = clock_.now();
    if (isRecovering_ && recoveringUntil_ && now >= *recoveringUntil_) {
        // The grace period is over: the restarted engine is judged from its end.
        isRecovering_ = false;
        // Counts from the planned end, not from this check: a check 7 s after the attempt sees an
        // age of 2 s.
        heartbeatFloor_ = std::max(heartbeatFloor_, *recoveringUntil_);
        recoveringUntil_.reset();
    }
    if (!isActive_ || isRecovering_)
        return;
    const auto age = now - lastHeartbeat();
    // An age of exactly the timeout neither closes the series nor starts an attempt.
    if (firstRecoveryAt_ && now - *firstRecoveryAt_ > seriesWindow && age < timeout_) {
        recoveryAttempts_ = 0;
        firstRecoveryAt_.reset();
    }
    if (age > timeout_)
        attemptRecovery(now);
}

void AudioWatchdog::attemptRecovery(TimePoint now)
{
    ++recoveryAttempts_;
    if (!firstRecoveryAt_)
        firstRecoveryAt_ = now;
    // With a maximum of 3, detections one to three call `onDeadEngine` and the fourth gives up.
    if (recoveryAttempts_ > maxRecoveryAttempts_) {
        // Stopped before the callback, so a handler that calls `start()` is not undone.
        stop();
        if (onRecoveryFailed)
            onRecoveryFailed();
        return;
    }
    isRecovering_ = true;
    recoveringUntil_ = now + recoveryGrace;
    if (onDeadEngine)
        onDeadEngine();
}

} // namespace qv
