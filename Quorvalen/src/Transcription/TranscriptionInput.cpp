/*
 * Carries captured input from a host tap to the pipeline on a worker thread, a block at a time,
 * looking again about every 5 ms once the tap is empty. The worker and stop() both pull through
 * feedAvailable(), which needs no lock because stop() joins the worker before it drains the rest
 * itself.
 */
#include "Transcription/TranscriptionInput.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/InputTap.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <span>

namespace qv {

namespace {

constexpr auto feedInterval = std::chrono::milliseconds(5);

std::size_t tapFramesFor(double sampleRate)
{
    // At 48000 Hz, 20 s is 960000 frames, which rounds up to the power of two 1048576, about 21.8
    // s.
    const auto frames = static_cast<std::size_t>(std::ceil(TranscriptionInput::tapSeconds * sampleRate));
    return std::bit_ceil(std::max<std::size_t>(frames, 1));
}

} // namespace

TranscriptionInput::TranscriptionInput(AudioHost& host, CapturePipeline& pipeline, std::uint32_t blockFrames)
    : host_(host), pipeline_(pipeline), tap_(std::make_shared<InputTap>(tapFramesFor(pipeline.nativeRate()))),
      tapCapacity_(tapFramesFor(pipeline.nativeRate())), block_(std::max<std::uint32_t>(blockFrames, 1))
{
    isTapping_ = host_.addInputTap(tap_);
    if (isTapping_)
        worker_ = std::thread([this] { feed(); });
}

TranscriptionInput::~TranscriptionInput()
{
    stop();
}

std::int64_t TranscriptionInput::stop()
{
    // Makes a repeated call harmless: the destructor after an explicit stop() gets the same total
    // and does not join again.
    if (!isTapping_)
        return framesFed_;
    {
        // Setting the flag under the mutex keeps the worker from testing it, missing the
        // notification and then sleeping out its interval.
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    host_.removeInputTap(tap_);
    isTapping_ = false;
    while (feedAvailable() > 0) {
    }
    return framesFed_;
}

void TranscriptionInput::feed()
{
    while (!stopping_) {
        // A block was read, so more may be waiting: go round again without sleeping.
        if (feedAvailable() > 0)
            continue;
        std::unique_lock lock(wakeMutex_);
        wake_.wait_for(lock, feedInterval, [this] { return stopping_.load(); });
    }
}

std::size_t TranscriptionInput::feedAvailable()
{
    const auto written = static_cast<std::int64_t>(tap_->framesWritten());
    if (written - framesFed_ > static_cast<std::int64_t>(tapCapacity_))
        lostInput_.store(true, std::memory_order_relaxed);
    const auto count = tap_->read(block_.data(), block_.size());
    framesFed_ += static_cast<std::int64_t>(count);
    if (count > 0)
        pipeline_.process(std::span<const float>(block_.data(), count));
    return count;
}

} // namespace qv
