#pragma once

#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

namespace qv {

// Follows a value that publishes no changes: while running it reads the value every
// `interval` and reports it only when it differs from the one shown; while stopped every
// `current()` reads afresh. The first read happens as soon as it starts running.
// [main thread]
template <typename Value> class ChangeClock {
public:
    using Reader = std::function<Value()>;
    using Listener = std::function<void(const Value&)>;

    ChangeClock(int intervalMs, Reader read, Listener changed)
        : read_(std::move(read)), changed_(std::move(changed))
    {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    bool running() const { return timer_.isActive(); }
    void setRunning(bool running)
    {
        if (running == this->running())
            return;
        shown_.reset();
        if (!running) {
            timer_.stop();
            return;
        }
        timer_.start();
        tick();
    }

    // What the content shows: the value found by the last tick while running, else a fresh read.
    Value current() const { return running() && shown_ ? *shown_ : read_(); }

    // One poll; public so that tests can drive the clock without waiting.
    void tick()
    {
        Value value = read_();
        if (shown_ && *shown_ == value)
            return;
        shown_ = std::move(value);
        changed_(*shown_);
    }

private:
    Reader read_;
    Listener changed_;
    std::optional<Value> shown_{};
    QTimer timer_{};
};

} // namespace qv
