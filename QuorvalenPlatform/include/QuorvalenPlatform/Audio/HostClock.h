#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace qv {

// Maps steady_clock time to host sample time and back, including the stream's output
// latency: a frame scheduled at `frameHeardAt(t)` is heard at time t. The audio thread
// stamps the start of every cycle; readers take a consistent copy without locking.
class HostClock {
public:
    using Clock = std::chrono::steady_clock;

    // [main thread, stream stopped] Rate and output latency of the stream.
    void configure(double sampleRate, std::int64_t latencyFrames);

    // [audio thread] The cycle whose first frame is `frame` starts now. QV_REALTIME
    void stamp(std::int64_t frame, Clock::time_point now) noexcept;

    // [any thread] The host frame heard at time t (rounded to the nearest frame).
    std::int64_t frameHeardAt(Clock::time_point t) const;

    double sampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
    std::int64_t latencyFrames() const { return latencyFrames_.load(std::memory_order_relaxed); }

private:
    struct Stamp {
        std::int64_t frame;
        std::int64_t nanoseconds;
    };
    Stamp read() const;

    std::atomic<double> sampleRate_{48000.0};
    std::atomic<std::int64_t> latencyFrames_{0};
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::int64_t> frame_{0};
    std::atomic<std::int64_t> nanoseconds_{0};
};

} // namespace qv
