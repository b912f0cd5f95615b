#pragma once

#include <cstdint>

namespace qv {

// What the host hands every client for one render cycle.
struct AudioRenderContext {
    const float* input = nullptr; // the selected input channel, silence without input
    std::int64_t hostFrame = 0;   // host sample time of the first frame of this cycle
    double sampleRate = 48000.0;
    int frames = 0;
};

// An engine that sounds through the shared host: the host calls render once per cycle
// into silent scratch buffers and sums the result, scaled by the client's gain, into the
// output. A client that is not running is not called at all.
class AudioClient {
public:
    virtual ~AudioClient() = default;

    // [main thread] Called before the client is attached and whenever the stream's rate
    // or block size changes, never while the audio thread may call render. May allocate.
    virtual void prepare(double sampleRate, int maximumFrames) = 0;

    // [audio thread] Adds the client's sound to left and right. Never allocates, locks,
    // logs or waits. QV_REALTIME
    virtual void render(const AudioRenderContext& context, float* left, float* right) noexcept = 0;

    // [main thread] Regular main-thread turn: deliver completions, release buffers.
    virtual void serviceMainThread() {}

    // [main thread] The stream has stopped: the audio thread no longer runs, so the client
    // may drop everything it had scheduled and report it finished.
    virtual void streamStopped() {}
};

} // namespace qv
