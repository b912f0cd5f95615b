#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

// A one-channel loop fed into the chain in place of the live bass. The main thread hands buffers over
// with a generation number; the render thread reads the latest and acknowledges its generation, and
// the main thread lets a replaced buffer go only after that acknowledgement.
class DemoSource {
public:
    // [main thread] Plays `buffer` from its start; replaces what was playing.
    void play(SampleBufferPtr buffer, bool loops);
    // [main thread]
    void stop();
    // [main thread] Frees the buffers the render thread no longer reads.
    void releaseUnused();
    // [main thread, not rendering] Frees every replaced buffer.
    void releaseAll();

    // [audio thread] Writes `frames` frames of the demo at `sampleRate` into `out`; false when no
    // demo is set (nothing written). A demo that does not loop gives silence after its end. QV_REALTIME
    bool read(float* out, int frames, double sampleRate) noexcept;

private:
    void publish(SampleBufferPtr buffer, bool loops);

    std::atomic<const SampleBuffer*> buffer_{nullptr};
    std::atomic<bool> loops_{true};
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<std::uint64_t> seen_{0};

    // Render thread only.
    std::uint64_t renderGeneration_ = 0;
    double position_ = 0.0;

    // Main thread only: the current buffer and the replaced ones with the generation that replaced
    // them.
    SampleBufferPtr current_;
    std::vector<std::pair<std::uint64_t, SampleBufferPtr>> replaced_;
};

} // namespace qv
