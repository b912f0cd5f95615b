/*
 * Supplies one process-wide steady clock, built on the first call and shared by reference with
 * every caller.
 */
#include "Shell/Watchdog/MonotonicClock.h"

namespace qv {

namespace {

class SteadyClock final : public MonotonicClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

} // namespace

const MonotonicClock& MonotonicClock::steady()
{
    static const SteadyClock clock;
    return clock;
}

} // namespace qv
