#include "QuorvalenAudio/Effects/WahDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <array>
#include <cmath>

namespace qv {

void WahDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// The sweep's tuning and damping for each sample cost three library calls but depend on nothing the
// audio does, while the filter is one long dependency from sample to sample. So the sweep runs a fixed
// number of samples ahead of the filter, in the same loop, and the processor works on both at once.
void WahDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    constexpr int ahead = 8;
    struct Tuning {
        float tuning;
        float damping;
    };
    const float step = 0.2f * std::pow(30.0f, clampParameter(rate, 0.0f, 1.0f)) / sampleRate;
    const float sweepRange = clampParameter(range, 0.0f, 1.0f);
    const float resonance = clampParameter(q, 0.0f, 1.0f);
    const float low = clampParameter(bass, 0.0f, 1.0f);
    const auto nextTuning = [&] {
        sweepPhase_ = wrapPhase(sweepPhase_ + step);
        const float c = 0.5f - 0.5f * std::cos(6.283185f * sweepPhase_);
        const float fc = std::pow(c, 1.3f) * sweepRange * 1850.0f + 350.0f;
        // The resonance rises towards the top of the sweep.
        return Tuning{2.0f * std::sin(fc * 3.1415925f / sampleRate), 4.0f * c + 8.0f * resonance + 2.0f};
    };
    std::array<Tuning, ahead> tunings{};
    for (int i = 0; i < ahead && i < frameCount; ++i) {
        tunings[static_cast<std::size_t>(i)] = nextTuning();
    }
    for (int i = 0; i < frameCount; ++i) {
        Tuning& slot = tunings[static_cast<std::size_t>(i % ahead)];
        const Tuning t = slot;
        if (i + ahead < frameCount) {
            slot = nextTuning();
        }
        filter_.step(buffer[i], t.tuning, t.damping);
        buffer[i] = tanhOf(0.3f * low * filter_.lp + 1.5f * filter_.bp);
    }
}

bool WahDSP::stateIsFinite() const noexcept
{
    return allFinite({filter_.lp, filter_.bp, filter_.hp, sweepPhase_});
}

void WahDSP::reset() noexcept
{
    filter_.reset();
    sweepPhase_ = 0.0f;
}

} // namespace qv
