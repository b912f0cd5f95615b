#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenModels/Effects/AmpModel.h"

namespace qv {

/// The amplifier's bass, middle and treble controls: a low shelf, a peak and a high shelf, each
/// spanning -15 dB to +15 dB around a flat middle position of 0.5. The sections are redesigned only
/// when a control has moved by more than 0.001. [audio thread]
struct ToneStackFilter {
    BiquadFilter bassFilter;
    BiquadFilter midFilter;
    BiquadFilter trebleFilter;
    float bassFreq = 80.0f;
    float midFreq = 500.0f;
    float midQ = 0.8f;
    float trebleFreq = 3000.0f;
    float range = 30.0f;
    float sampleRate = 48000.0f;
    float lastBass = -1.0f;
    float lastMid = -1.0f;
    float lastTreble = -1.0f;

    /// Takes the model's corner frequencies and forces a redesign on the next sample.
    void configure(AmpModel model, float newSampleRate) noexcept;
    /// Controls are 0 to 1 with 0.5 flat.
    float process(float x, float bass, float mid, float treble) noexcept;
    /// Redesigns the sections if a control moved, as `process` would; then the three sections may be
    /// run directly for as long as the controls stay.
    void follow(float bass, float mid, float treble) noexcept;
    void reset() noexcept;
    [[nodiscard]] bool stateIsFinite() const noexcept;

private:
    void design(float bass, float mid, float treble) noexcept;
};

} // namespace qv
