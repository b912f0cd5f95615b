#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace qv {

// Delayed work on the main thread. Services own their scheduler, so pending steps die
// with the service that scheduled them; tests substitute a scheduler driven by hand.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    // [main thread] Runs `step` on the main thread `seconds` from now.
    virtual void after(double seconds, std::function<void()> step) = 0;
};

// The application's scheduler: single-shot Qt timers bound to a context object.
class QtScheduler final : public Scheduler {
public:
    void after(double seconds, std::function<void()> step) override;

private:
    QObject context_;
};

std::unique_ptr<Scheduler> makeQtScheduler();

} // namespace qv
