#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace qv {

// Captures the selected input channel for a reader off the audio thread (the tuner's
// analysis, a meter). The audio thread writes into a preallocated ring; the reader takes
// the most recent frames. When the reader falls behind, the oldest frames are lost.
class InputTap {
public:
    // [main thread] `capacityFrames` is rounded up to a power of two.
    explicit InputTap(std::size_t capacityFrames = 16384);

    // [audio thread] QV_REALTIME
    void write(const float* samples, int frames) noexcept;

    // [any single reader thread] Copies up to `count` frames not read before, oldest first;
    // returns how many were copied.
    std::size_t read(float* destination, std::size_t count);

    // [the reader thread] Drops all but the newest `keep` frames not read yet, for a reader
    // that fell behind and wants the present rather than the past; returns how many it dropped.
    std::size_t skipToLatest(std::size_t keep);

    // [any thread] Frames written since creation.
    std::size_t framesWritten() const { return written_.load(std::memory_order_acquire); }

private:
    std::vector<float> ring_;
    std::size_t mask_ = 0;
    std::atomic<std::size_t> written_{0};
    std::size_t readPosition_ = 0;
};

} // namespace qv
