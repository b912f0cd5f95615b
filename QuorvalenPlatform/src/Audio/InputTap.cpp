/*
 * Passes input samples from one writer to one reader through a ring. Both positions count up
 * without wrapping at the ring's size; the mask turns them into indices.
 */
#include "QuorvalenPlatform/Audio/InputTap.h"

#include <algorithm>
#include <bit>

namespace qv {

// The size is rounded up to a power of two so that the mask works: 1000 gives 1024, and 10 gives
// 64.
InputTap::InputTap(std::size_t capacityFrames)
    : ring_(std::bit_ceil(std::max<std::size_t>(capacityFrames, 64)), 0.0f), mask_(ring_.size() - 1)
{
}

void InputTap::write(const float* samples, int frames) noexcept
{
    auto position = written_.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i)
        ring_[(position + static_cast<std::size_t>(i)) & mask_] = samples[i];
    // Stored after the samples with release order, so a reader that sees the new count also sees
    // them.
    written_.store(position + static_cast<std::size_t>(frames), std::memory_order_release);
}

std::size_t InputTap::read(float* destination, std::size_t count)
{
    const auto written = written_.load(std::memory_order_acquire);
    // Frames older than one ring have been overwritten: skip to what is still there.
    if (written - readPosition_ > ring_.size())
        readPosition_ = written - ring_.size();
    const auto available = std::min(count, written - readPosition_);
    for (std::size_t i = 0; i < available; ++i)
        destination[i] = ring_[(readPosition_ + i) & mask_];
    readPosition_ += available;
    return available;
}

// With 1000 written, 400 read and `keep` 100, it drops 500 and reading goes on at 900.
std::size_t InputTap::skipToLatest(std::size_t keep)
{
    const auto written = written_.load(std::memory_order_acquire);
    const auto unread = std::min(written - readPosition_, ring_.size());
    if (unread <= keep)
        return 0;
    const auto dropped = written - keep - readPosition_;
    readPosition_ = written - keep;
    return dropped;
}

} // namespace qv
