#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QApplication>

namespace qv::test {

// Drives every Qt animation of the process from a clock the test moves by hand,
// so that an animation can be looked at part-way through without waiting on the
// wall clock. Installed for its own lifetime.
class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock()
    {
        install();
        // Animations left running by earlier code were ticked by the wall clock;
        // one tick now keeps the wall time since their last tick out of the
        // animations the test starts.
        advance();
    }
    ~ManualAnimationClock() override
    {
        // Lets animations still running come to rest before the real clock returns.
        advanceBy(10'000);
        uninstall();
    }

    // Time since the driver started, as Qt's own driver counts it.
    qint64 elapsed() const override { return now_ - startedAt_; }

    // Starts what was started since the last call, then moves the clock on.
    void advanceBy(qint64 milliseconds)
    {
        // Qt hands a new animation to the driver through a few queued steps.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
        }
        advance();
        now_ += milliseconds;
        advance();
    }

protected:
    void start() override
    {
        startedAt_ = now_;
        QAnimationDriver::start();
    }

private:
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
};

} // namespace qv::test
