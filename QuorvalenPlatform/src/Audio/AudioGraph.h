#pragma once

#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/HostClock.h"
#include "QuorvalenPlatform/Audio/InputTap.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace qv {

// A change of the graph's membership, carried from the main thread to the audio thread.
struct GraphCommand {
    enum class Type { attachClient, detachClient, attachTap, detachTap };
    Type type = Type::attachClient;
    int slot = 0;
    AudioClient* client = nullptr;
    InputTap* tap = nullptr;
};

// Everything the audio callback touches, in one place. The main thread reaches it only
// through the command ring and the atomics.
class AudioGraph {
public:
    static constexpr int maximumClients = 32;
    static constexpr int maximumTaps = 8;

    struct ClientSlot {
        AudioClient* client = nullptr; // owned by the audio thread while the stream runs
        std::atomic<bool> running{false};
        std::atomic<float> gain{1.0f};
    };

    explicit AudioGraph(HostClock& clock) : clock_(clock) {}

    // [main thread, audio thread idle] Rate and largest cycle; allocates the scratch.
    void configure(double sampleRate, int maximumFrames);
    // [main thread] False when the ring is full.
    bool post(const GraphCommand& command) { return commands_.push(command); }
    // [audio thread, or main thread while the audio thread is idle] QV_REALTIME
    void applyCommands() noexcept;

    // [audio thread] One cycle: planar input and output channels of the stream. QV_REALTIME
    void process(const float* const* input, int inputCount, float* const* output, int outputCount, int frames,
                 bool xrun) noexcept;

    ClientSlot& slot(int index) { return slots_[index]; }

    std::atomic<int> inputChannel{0};
    std::atomic<int> outputPair{0};
    std::atomic<std::int64_t> callbacks{0};
    std::atomic<std::int64_t> xruns{0};
    std::atomic<float> outputPeak{0.0f};
    std::atomic<float> inputPeak{0.0f};

    std::int64_t frame() const { return frame_.load(std::memory_order_acquire); }

private:
    void processBlock(const float* const* input, int inputCount, float* const* output, int outputCount,
                      int offset, int frames) noexcept;
    void pickInput(const float* const* input, int inputCount, int offset, int frames) noexcept;
    void mixClients(int frames) noexcept;
    void writeOutput(float* const* output, int outputCount, int offset, int frames) noexcept;

    HostClock& clock_;
    SpscRing<GraphCommand, 256> commands_;
    ClientSlot slots_[maximumClients];
    InputTap* taps_[maximumTaps] = {};
    double sampleRate_ = 48000.0;
    int maximumFrames_ = 0;
    std::vector<float> input_;
    std::vector<float> mixLeft_, mixRight_, scratchLeft_, scratchRight_;
    std::atomic<std::int64_t> frame_{0};
};

// [audio thread] Raises `peak` to `value` when it is larger, without locking. QV_REALTIME
void raisePeak(std::atomic<float>& peak, float value) noexcept;

// [audio thread] Flushes denormals to zero for the calling thread (SSE FTZ and DAZ).
void flushDenormals() noexcept;

} // namespace qv
