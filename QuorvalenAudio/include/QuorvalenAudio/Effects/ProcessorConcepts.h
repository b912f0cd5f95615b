#pragma once

#include <concepts>

namespace qv {

/// The lifecycle every sound processor keeps: `prepare(sampleRate, maximumBlock)` may allocate and
/// runs on the main thread while the processor is not rendering; `process(buffer, frameCount,
/// sampleRate)` works in place on one channel on the render thread and never allocates, locks or
/// waits.
template <typename T>
concept BlockProcessor = requires(T& processor, float* buffer, int frameCount, float sampleRate)
{
    processor.prepare(sampleRate, frameCount);
    {
        processor.process(buffer, frameCount, sampleRate)
    }
    noexcept;
};

/// A block processor with running state that `reset()` clears without allocating.
template <typename T>
concept ResettableProcessor = BlockProcessor<T> && requires(T& processor)
{
    {
        processor.reset()
    }
    noexcept;
};

} // namespace qv
