#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class AudioHost;
class CapturePipeline;
class InputTap;

// The live input of a capture: a tap on the shared host, which the audio thread fills
// without allocating or locking, and a feeding thread that hands the tapped input to the
// pipeline a block at a time (the pipeline itself allocates as the take grows, so it never
// runs on the audio thread). [main thread] for every function.
class TranscriptionInput {
public:
    // Room for this many seconds of input not yet fed before the oldest is lost.
    static constexpr double tapSeconds = 20;

    // Taps the host's selected input channel and starts feeding `pipeline`, which must
    // outlive the input; blocks of at most `blockFrames` frames.
    TranscriptionInput(AudioHost& host, CapturePipeline& pipeline, std::uint32_t blockFrames);
    // Stops feeding and removes the tap.
    ~TranscriptionInput();
    TranscriptionInput(const TranscriptionInput&) = delete;
    TranscriptionInput& operator=(const TranscriptionInput&) = delete;

    // False when the host had no free tap: nothing is captured.
    bool isTapping() const { return isTapping_; }
    // Stops the feeding thread, removes the tap and feeds what it still held; returns the
    // number of frames fed in all. Afterwards the pipeline is no longer touched.
    std::int64_t stop();
    // Input was lost because the feeding fell behind by more than the tap holds.
    bool lostInput() const { return lostInput_.load(std::memory_order_relaxed); }

private:
    void feed();
    std::size_t feedAvailable();

    AudioHost& host_;
    CapturePipeline& pipeline_;
    std::shared_ptr<InputTap> tap_;
    std::size_t tapCapacity_;
    std::vector<float> block_;
    bool isTapping_ = false;
    std::int64_t framesFed_ = 0;
    std::atomic<bool> lostInput_{false};

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace qv
