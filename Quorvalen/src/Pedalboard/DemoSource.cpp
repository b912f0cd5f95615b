/*
 * Passes demo buffers from the main thread to the render thread without a lock and plays them at
 * the stream's rate. `publish` keeps a replaced buffer alive until `read` has stored a generation
 * at least as new in `seen_`. `read` restarts from the first sample whenever the generation
 * changes.
 */
#include "Pedalboard/DemoSource.h"

#include <algorithm>
#include <cmath>

namespace qv {

void DemoSource::play(SampleBufferPtr buffer, bool loops)
{
    publish(std::move(buffer), loops);
}

void DemoSource::stop()
{
    publish(nullptr, true);
}

void DemoSource::publish(SampleBufferPtr buffer, bool loops)
{
    const auto generation = generation_.load(std::memory_order_relaxed) + 1;
    if (current_)
        replaced_.emplace_back(generation, std::move(current_));
    current_ = std::move(buffer);
    // Stored before the generation, so a reader that sees the new generation also sees this buffer
    // or a later one.
    buffer_.store(current_.get(), std::memory_order_release);
    loops_.store(loops, std::memory_order_relaxed);
    generation_.store(generation, std::memory_order_release);
    releaseUnused();
}

void DemoSource::releaseUnused()
{
    const auto seen = seen_.load(std::memory_order_acquire);
    std::erase_if(replaced_, [seen](const auto& entry) { return entry.first <= seen; });
}

void DemoSource::releaseAll()
{
    replaced_.clear();
}

bool DemoSource::read(float* out, int frames, double sampleRate) noexcept
{
    const auto generation = generation_.load(std::memory_order_acquire);
    const SampleBuffer* buffer = buffer_.load(std::memory_order_acquire);
    const bool loops = loops_.load(std::memory_order_relaxed);
    if (generation != renderGeneration_) {
        renderGeneration_ = generation;
        position_ = 0.0;
    }
    // Acknowledged even when the buffer is null, otherwise a stopped demo would never be freed.
    seen_.store(generation, std::memory_order_release);
    if (buffer == nullptr || buffer->channels.empty())
        return false;
    const auto& samples = buffer->channels.front();
    const auto length = static_cast<double>(samples.size());
    // Source samples per output frame: a 44100 Hz buffer on a 48000 Hz stream advances 0.91875
    // each frame.
    const double step = sampleRate > 0 ? buffer->sampleRate / sampleRate : 1.0;
    for (int i = 0; i < frames; ++i) {
        // Keeps the fractional overshoot, so 4.5 in a loop of 4 samples goes on at 0.5.
        if (loops && position_ >= length && length > 0)
            position_ = std::fmod(position_, length);
        if (position_ >= length) {
            out[i] = 0.0f;
            continue;
        }
        const auto index = static_cast<std::size_t>(position_);
        const auto fraction = static_cast<float>(position_ - static_cast<double>(index));
        // The last sample blends into the first one in a loop, and into silence otherwise.
        const float next = index + 1 < samples.size() ? samples[index + 1] : (loops ? samples[0] : 0.0f);
        out[i] = samples[index] + fraction * (next - samples[index]);
        position_ += step;
    }
    return true;
}

} // namespace qv
