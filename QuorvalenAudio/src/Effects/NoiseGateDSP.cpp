#include "QuorvalenAudio/Effects/NoiseGateDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {

void NoiseGateDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// One step of the gate machine; returns the gain for this sample.
float NoiseGateDSP::step(const Levels& levels) noexcept
{
    switch (gateState_) {
    case GateState::closed:
        gateGain_ = levels.attack * gateGain_ + (1.0f - levels.attack) * levels.floor;
        if (envelope_ > levels.open) {
            gateState_ = GateState::opening;
        }
        break;
    case GateState::opening:
        gateGain_ = levels.attack * gateGain_ + (1.0f - levels.attack);
        if (gateGain_ > 0.99f) {
            gateState_ = GateState::open;
            gateGain_ = 1.0f;
        }
        break;
    case GateState::open:
        gateGain_ = 1.0f;
        if (envelope_ < levels.close) {
            gateState_ = GateState::holding;
            holdCounter_ = levels.hold;
        }
        break;
    case GateState::holding:
        gateGain_ = 1.0f;
        holdCounter_ -= 1;
        if (envelope_ > levels.open) {
            gateState_ = GateState::open;
        } else if (holdCounter_ <= 0) {
            gateState_ = GateState::closing;
        }
        break;
    case GateState::closing:
        gateGain_ = levels.release * gateGain_ + (1.0f - levels.release) * levels.floor;
        if (envelope_ > levels.open) {
            gateState_ = GateState::opening;
        } else if (gateGain_ < levels.floor + 0.01f) {
            gateState_ = GateState::closed;
            gateGain_ = levels.floor;
        }
        break;
    }
    return gateGain_;
}

void NoiseGateDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float thresholdDB = clampParameter(threshold, -60.0f, 0.0f);
    const Levels levels{std::pow(10.0f, thresholdDB / 20.0f),
                        std::pow(10.0f, (thresholdDB - 3.0f) / 20.0f),
                        std::exp(-1.0f / (clampParameter(attack, 0.0001f, 0.05f) * sampleRate)),
                        std::exp(-1.0f / (clampParameter(release, 0.01f, 0.5f) * sampleRate)),
                        static_cast<int>(clampParameter(hold, 0.0f, 0.5f) * sampleRate),
                        std::pow(10.0f, clampParameter(range, -120.0f, 0.0f) / 20.0f)};
    const float c = cornerCoefficient(clampParameter(hpFreq, 10.0f, 1000.0f), sampleRate);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        // The high-pass feeds only the detector; the signal itself passes unfiltered.
        const float level = std::fabs(detectorHP_.process(x, c));
        envelope_ = envelope_ < level ? 0.1f * level + 0.9f * envelope_ : 0.9999f * envelope_;
        buffer[i] = x * step(levels);
    }
}

bool NoiseGateDSP::stateIsFinite() const noexcept
{
    return detectorHP_.isFinite() && allFinite({envelope_, gateGain_});
}

void NoiseGateDSP::reset() noexcept
{
    envelope_ = 0.0f;
    gateGain_ = 0.0f;
    holdCounter_ = 0;
    gateState_ = GateState::closed;
    detectorHP_ = {};
}

} // namespace qv
