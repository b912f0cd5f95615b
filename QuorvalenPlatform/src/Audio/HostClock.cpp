#include "QuorvalenPlatform/Audio/HostClock.h"

#include <cmath>

namespace qv {

void HostClock::configure(double sampleRate, std::int64_t latencyFrames)
{
    sampleRate_.store(sampleRate, std::memory_order_relaxed);
    latencyFrames_.store(latencyFrames, std::memory_order_relaxed);
}

void HostClock::stamp(std::int64_t frame, Clock::time_point now) noexcept
{
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    sequence_.fetch_add(1, std::memory_order_acq_rel); // odd: writing
    frame_.store(frame, std::memory_order_relaxed);
    nanoseconds_.store(nanoseconds, std::memory_order_relaxed);
    sequence_.fetch_add(1, std::memory_order_release); // even: consistent
}

HostClock::Stamp HostClock::read() const
{
    // A writer holds the sequence odd for a few instructions only; retrying is bounded in
    // practice, and after a few tries the last copy is still a sane estimate.
    Stamp stamp{};
    for (int attempt = 0; attempt < 64; ++attempt) {
        const auto before = sequence_.load(std::memory_order_acquire);
        stamp.frame = frame_.load(std::memory_order_relaxed);
        stamp.nanoseconds = nanoseconds_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1u) == 0 && before == sequence_.load(std::memory_order_relaxed))
            break;
    }
    return stamp;
}

std::int64_t HostClock::frameHeardAt(Clock::time_point t) const
{
    const auto stamp = read();
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    const double seconds = static_cast<double>(nanoseconds - stamp.nanoseconds) * 1e-9;
    return stamp.frame + static_cast<std::int64_t>(std::round(seconds * sampleRate())) - latencyFrames();
}

} // namespace qv
