#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/CascadedBiquad.h"
#include "QuorvalenAudio/Effects/DCBlocker.h"
#include "QuorvalenAudio/Effects/RelaxedAtomic.h"
#include "QuorvalenAudio/Effects/ToneStackFilter.h"
#include "QuorvalenModels/Effects/AmpModel.h"

#include <array>

namespace qv {

/// The amplifier at the chain entry "@amp": pre-gain and drive into a non-linearity that runs at four
/// times the sample rate, the model's character equaliser, power-supply sag, the tone stack, presence
/// and depth shelves, a blend with the clean signal, the master volume and a soft output ceiling.
///
/// The controls are written by the main thread at any time and brought into 0...1 when read; a model
/// change is picked up at the start of the next buffer. Nothing here allocates after construction.
class AmpModelDSP {
public:
    /// Configured for `svt` at 48 kHz, ready to run. [main thread]
    AmpModelDSP() noexcept;

    RelaxedAtomic<AmpModel> currentModel{AmpModel::svt};
    RelaxedAtomic<float> gain{0.5f};
    RelaxedAtomic<float> bass{0.5f};
    RelaxedAtomic<float> mid{0.5f};
    RelaxedAtomic<float> treble{0.5f};
    RelaxedAtomic<float> drive{0.0f};
    RelaxedAtomic<float> master{0.7f};
    RelaxedAtomic<float> blend{1.0f};
    RelaxedAtomic<bool> isEnabled{true};

    /// Configures for the given rate. [main thread, not rendering]
    void prepare(float sampleRate, int maximumBlock) noexcept;
    /// In place, one channel. [audio thread]
    void process(float* buffer, int frameCount, float sampleRate) noexcept;
    /// Clears every filter and follower; the next buffer reconfigures and starts the smoothed gains
    /// at their targets. [audio thread, or main thread while not rendering]
    void reset() noexcept;

    /// The rate of the last configuration. [audio thread]
    [[nodiscard]] float sampleRate() const noexcept { return sampleRate_; }

private:
    struct Targets {
        float preGain;
        float comp;
        float masterGain;
    };
    struct Controls {
        float bass;
        float mid;
        float treble;
        float blend;
    };

    void configure(AmpModel model) noexcept;
    [[nodiscard]] Targets computeTargets() const noexcept;
    [[nodiscard]] float curve(float x, float bias) const noexcept;
    void renderChunk(float* buffer, int frameCount, const Targets& targets,
                     const Controls& controls) noexcept;
    template <bool WithDry>
    void oversampleAs(float* wet, float* clean, int frameCount, float preGain) noexcept;
    template <SaturationType Type, bool WithDry>
    void oversample(float* wet, float* clean, int frameCount, float preGain) noexcept;
    void shape(float* w, int frameCount, const Controls& controls) noexcept;
    float sag(float w) noexcept;
    [[nodiscard]] bool stateIsFinite() const noexcept;

    static constexpr int oversampleFactor = 4;
    /// Longer buffers are rendered in stretches of this many frames, through scratch space on the stack.
    static constexpr int chunkFrames = 128;

    AmpModel configuredModel_ = AmpModel::svt;
    float sampleRate_ = 48000.0f;
    bool needsReconfigure_ = true;
    CascadedBiquad<4> upsampleFilter_;
    CascadedBiquad<4> downsampleFilter_;
    CascadedBiquad<4> dryUpsampleFilter_;
    CascadedBiquad<4> dryDownsampleFilter_;
    DCBlocker dryDCBlocker_;
    ToneStackFilter toneStack_;
    std::array<BiquadFilter, 5> characterEQ_{};
    SaturationType saturationType_ = SaturationType::tube;
    float saturationAmount_ = 0.3f;
    float tubeBias_ = 0.0f;
    float baseDriveDB_ = 0.0f;
    float biasState_ = 0.0f;
    float biasAttackCoef_ = 0.0f;
    float biasReleaseCoef_ = 0.0f;
    float powerAmpEnvelope_ = 0.0f;
    bool sagEnabled_ = true;
    float sagAmount_ = 0.5f;
    float sagAttackCoef_ = 0.0f;
    float sagReleaseCoef_ = 0.0f;
    static constexpr float sagThreshold = 0.35f;
    BiquadFilter presenceFilter_;
    BiquadFilter depthFilter_;
    DCBlocker dcBlocker_;
    float smoothCoef_ = 0.0f;
    float preGainSmoothed_ = -1.0f;
    float compSmoothed_ = 1.0f;
    float masterSmoothed_ = 1.0f;
};

} // namespace qv
