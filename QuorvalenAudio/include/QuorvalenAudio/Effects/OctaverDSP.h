#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <array>

namespace qv {

/// The pitch pedal. A Schmitt-trigger zero-crossing detector with a median-filtered period tracks the
/// bass note; flip-flops toggled on its crossings give one and two octaves down, shaped into smooth
/// waves and gated by the tracking confidence; two Hann-windowed heads reading the recent input at
/// double speed give one octave up.
class OctaverDSP final : public DSPEffect {
public:
    OctaverDSP();

    RelaxedAtomic<float> octDown1{0.5f};
    RelaxedAtomic<float> octDown2{0.3f};
    RelaxedAtomic<float> octUp{0.0f};
    RelaxedAtomic<float> dry{0.7f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

    /// The tracked period in samples, 0 while no note is tracked. [audio thread]
    [[nodiscard]] float periodSmooth() const noexcept { return periodSmooth_; }
    /// The divide-by-two flip-flop. [audio thread]
    [[nodiscard]] bool ff1() const noexcept { return ff1_; }

private:
    struct Factors;

    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    float detectorSignal(float x, const Factors& f) noexcept;
    void schmittTrigger(float l, const Factors& f) noexcept;
    void acceptCrossing(float period) noexcept;
    float gateTarget(const Factors& f) noexcept;
    float octaveUpVoice() noexcept;
    float readHead(float& position) noexcept;
    void repairVoices() noexcept;

    DelayLine ringBuffer_;
    float readPos1Up_ = 0.0f;
    float readPos2Up_ = 512.0f;
    float envelope_ = 0.0f;
    float dcState_ = 0.0f;
    float dcPrevIn_ = 0.0f;
    float lpDet1_ = 0.0f;
    float lpDet2_ = 0.0f;
    float detEnv_ = 0.0f;
    bool armed_ = true;
    float samplesSinceCross_ = 0.0f;
    std::array<float, 3> periodHistory_{};
    int periodHistIndex_ = 0;
    float periodSmooth_ = 0.0f;
    float pendingPeriod_ = 0.0f;
    int pendingCount_ = 0;
    int validPeriods_ = 0;
    bool ff1_ = false;
    bool ff2_ = false;
    float slew1_ = 0.0f;
    float slew2_ = 0.0f;
    float lpV1_ = 0.0f;
    float lpV2a_ = 0.0f;
    float lpV2b_ = 0.0f;
    float hpSubState_ = 0.0f;
    float voiceEnv_ = 0.0f;
    float voiceGate_ = 0.0f;
};

} // namespace qv
