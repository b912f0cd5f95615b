#pragma once

#include <atomic>
#include <cstdint>

namespace qv {

/// The input and output peaks of the chain, stored for the main thread's meters at most once per side
/// every 10 ms of audio. Time is counted in rendered frames, so the throttle does not depend on the
/// buffer size or on any clock. The first peak after `prepare` is always stored.
class LevelMeter {
public:
    static constexpr double intervalSeconds = 0.01;

    /// [main thread, not rendering]
    void prepare(double sampleRate) noexcept;

    /// Peaks of a cycle of `frames` frames; a non-finite peak is not stored. [audio thread] QV_REALTIME
    void record(float inputPeak, float outputPeak, int frames) noexcept;

    /// The last stored linear peaks. [any thread]
    [[nodiscard]] float input() const noexcept { return input_.load(std::memory_order_relaxed); }
    [[nodiscard]] float output() const noexcept { return output_.load(std::memory_order_relaxed); }

private:
    struct Side {
        std::int64_t framesSinceStored = 0;
        void store(std::atomic<float>& level, float peak, std::int64_t interval) noexcept;
    };

    std::int64_t interval_ = 480;
    Side inputSide_, outputSide_;
    std::atomic<float> input_{0.0f};
    std::atomic<float> output_{0.0f};
};

} // namespace qv
