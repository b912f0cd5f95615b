#pragma once

#include <chrono>

namespace qv {

// A source of monotonic time, so that timing rules can be tested with a clock that
// a test moves by hand. Implementations must be safe to read from the audio thread.
class MonotonicClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~MonotonicClock() = default;
    // [any thread] never blocks or allocates.
    virtual TimePoint now() const = 0;

    // The process's steady clock.
    static const MonotonicClock& steady();
};

} // namespace qv
