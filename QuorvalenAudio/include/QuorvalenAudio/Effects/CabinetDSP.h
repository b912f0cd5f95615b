#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/RelaxedAtomic.h"
#include "QuorvalenModels/Effects/CabType.h"

#include <optional>

namespace qv {

/// The speaker cabinet at the chain entry "@cab": seven second-order sections designed for the chosen
/// cabinet. A type change takes effect at the start of the next buffer; the direct-input type passes
/// the signal untouched and records nothing, so switching to it and back keeps the old design.
class CabinetDSP {
public:
    CabinetDSP() noexcept = default;

    RelaxedAtomic<bool> isEnabled{true};
    RelaxedAtomic<CabType> currentType{CabType::bass4x10};

    /// Nothing to allocate; designs follow the type lazily. [main thread, not rendering]
    void prepare(float sampleRate, int maximumBlock) noexcept;
    /// In place, one channel. [audio thread]
    void process(float* buffer, int frameCount, float sampleRate) noexcept;
    /// Clears the sections' states and forgets the design, so the next buffer designs again. [audio
    /// thread, or main thread while not rendering]
    void reset() noexcept;

private:
    void configure(CabType type, float sampleRate) noexcept;
    [[nodiscard]] bool stateIsFinite() const noexcept;

    BiquadFilter lowShelf_;
    BiquadFilter lowMidPeak_;
    BiquadFilter highMidPeak_;
    BiquadFilter highShelf_;
    BiquadFilter resonancePeak_;
    BiquadFilter speakerHighpass_;
    BiquadFilter speakerLowpass_;
    std::optional<CabType> lastType_;
    float lastSampleRate_ = 0.0f;
};

} // namespace qv
