#pragma once

#include "Shell/Watchdog/MonotonicClock.h"

namespace qv::test {

// A monotonic clock that only the test moves.
class FakeMonotonicClock final : public MonotonicClock {
public:
    TimePoint now() const override { return TimePoint(elapsed); }
    void advance(std::chrono::milliseconds step) { elapsed += step; }
    std::chrono::milliseconds elapsed{std::chrono::seconds(1000)};
};

} // namespace qv::test
