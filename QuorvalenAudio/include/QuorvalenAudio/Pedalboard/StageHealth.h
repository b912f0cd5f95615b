#pragma once

#include <atomic>

namespace qv {

/// How a hosted plug-in misbehaved, once it has been judged to.
enum class StageFault : int {
    none,
    nonFinite, // its output stayed NaN or infinite
    tooLoud,   // its output stayed above +24 dBFS
    tooSlow,   // its runs kept taking longer than the audio they render
};

/// Watches what a hosted plug-in does and judges when it must be taken out of the sound. Audio is
/// looked at in windows of 50 ms: a fault is a whole run of windows in which the output was not
/// finite (0.1 s) or peaked above +24 dBFS (0.25 s); or runs, at least three in a row, each taking
/// longer than the audio it rendered, that together overran by 0.1 s. Short bursts start afresh. The
/// render thread records and judges; the main thread reads the verdict through an atomic, and may
/// rearm the judge when the user puts the plug-in back.
class StageHealth {
public:
    static constexpr float loudPeak = 15.848932f; // +24 dBFS
    static constexpr double windowSeconds = 0.05;
    static constexpr double nonFiniteSeconds = 0.1;
    static constexpr double loudSeconds = 0.25;
    static constexpr int lateRunsInARow = 3;
    static constexpr double overrunSeconds = 0.1;

    /// Whether the stage may run: no verdict, or the verdict was lifted. [audio thread] QV_REALTIME
    bool admits() noexcept;
    /// One run of an admitted stage: the peak it was given, its output before any cleaning, its
    /// frames, the rate and the time the run took. Output above +24 dBFS counts only when the input
    /// was not, so that a plug-in after a loud one is not blamed for it. Returns the verdict, which
    /// stays until rearmed. [audio thread] QV_REALTIME
    StageFault record(float inputPeak, const float* output, int frames, double sampleRate,
                      double runSeconds) noexcept;

    /// [any thread]
    [[nodiscard]] StageFault fault() const noexcept
    {
        return static_cast<StageFault>(fault_.load(std::memory_order_acquire));
    }
    /// Judging starts afresh at the next run. [any thread]
    void rearm() noexcept { rearmRequested_.store(true, std::memory_order_release); }

private:
    void closeWindow() noexcept;
    void judge(StageFault fault) noexcept
    {
        fault_.store(static_cast<int>(fault), std::memory_order_release);
    }

    std::atomic<int> fault_{static_cast<int>(StageFault::none)};
    std::atomic<bool> rearmRequested_{false};
    // Render thread only.
    struct Watch {
        double windowFilled = 0.0;
        float windowPeak = 0.0f;
        float windowInputPeak = 0.0f;
        bool windowNonFinite = false;
        double loudFor = 0.0;
        double nonFiniteFor = 0.0;
        int lateRuns = 0;
        double overrun = 0.0;
    };
    Watch watch_;
};

} // namespace qv
