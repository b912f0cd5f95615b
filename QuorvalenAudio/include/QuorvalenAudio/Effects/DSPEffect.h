#pragma once

#include "QuorvalenAudio/Effects/RelaxedAtomic.h"

namespace qv {

/// A pedal of the chain: one channel of float samples processed in place, one buffer at a time.
///
/// The chain holds pedals through this interface. `process` checks the enabled flag first and leaves
/// the buffer bit-identical while it is off; an enabled pedal never lets a NaN or an infinity through
/// and never keeps one in its state: non-finite input samples count as silence, and a buffer whose
/// output or state went non-finite is zeroed where needed and the pedal is reset.
class DSPEffect {
public:
    virtual ~DSPEffect() = default;
    DSPEffect(const DSPEffect&) = delete;
    DSPEffect& operator=(const DSPEffect&) = delete;

    /// Switched on; state survives switching and is cleared only by reset. [any thread]
    RelaxedAtomic<bool> isEnabled;

    /// Sizes every line and table for the given rate (at least 96 kHz). [main thread, not rendering]
    virtual void prepare(float sampleRate, int maximumBlock) = 0;

    /// [audio thread]
    void process(float* buffer, int frameCount, float sampleRate) noexcept;

    /// Clears delay lines, envelopes, filter memories and phases; parameters stay. [audio thread, or
    /// main thread while not rendering]
    virtual void reset() noexcept = 0;

protected:
    explicit DSPEffect(bool enabled) noexcept : isEnabled(enabled) {}

    /// The pedal's own processing of a buffer that holds only finite samples. [audio thread]
    virtual void render(float* buffer, int frameCount, float sampleRate) noexcept = 0;

    /// Whether the filter, envelope and phase state is finite after a buffer. [audio thread]
    [[nodiscard]] virtual bool stateIsFinite() const noexcept = 0;
};

} // namespace qv
