/*
 * Feeds a pre-delay into parallel damped comb filters, then allpasses in series, and mixes the
 * result with the dry input. Storage is made for at least 96 kHz, so render can adopt another rate
 * by resizing the lines. reset only raises a flag, and the next render does the clearing before it
 * touches a sample.
 */
#include "QuorvalenAudio/Effects/ReverbDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr float scaleRoom = 0.28f;
constexpr float offsetRoom = 0.7f;
constexpr float scaleDamp = 0.4f;
constexpr float fixedGain = 0.015f;
constexpr float allpassFeedback = 0.5f;

int scaledLength(int tuning, float sampleRate) noexcept
{
    return static_cast<int>(static_cast<float>(tuning) * (sampleRate / 44100.0f));
}

} // namespace

ReverbDSP::ReverbDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void ReverbDSP::setDecay(float seconds) noexcept
{
    decay_ = seconds;
    // 0.09374149 = 3 × 1378 / 44100, 1378 samples being the mean comb length.
    const float feedback = std::pow(10.0f, -0.09374149f / std::max(0.01f, seconds));
    roomSize = clampParameter((feedback - offsetRoom) / scaleRoom, 0.0f, 1.0f);
}

void ReverbDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    const float capacityRate = std::max(sampleRate, 96000.0f);
    for (std::size_t k = 0; k < combs_.size(); ++k) {
        combs_[k].allocate(scaledLength(combTuning[k], capacityRate));
    }
    for (std::size_t k = 0; k < allpasses_.size(); ++k) {
        allpasses_[k].allocate(scaledLength(allpassTuning[k], capacityRate));
    }
    preDelayBuffer_.allocate(static_cast<int>(capacityRate * 0.1f));
    useRate(sampleRate > 0.0f ? sampleRate : 44100.0f);
}

// Sizes the lines for a rate within the storage made by prepare, all empty.
void ReverbDSP::useRate(float sampleRate) noexcept
{
    currentSampleRate_ = sampleRate;
    for (std::size_t k = 0; k < combs_.size(); ++k) {
        combs_[k].setLength(scaledLength(combTuning[k], sampleRate));
    }
    for (std::size_t k = 0; k < allpasses_.size(); ++k) {
        allpasses_[k].setLength(scaledLength(allpassTuning[k], sampleRate));
    }
    preDelayBuffer_.setLength(static_cast<int>(sampleRate * 0.1f));
    combFilterStores_.fill(0.0f);
    initialized_ = true;
    pendingReset_ = false;
}

void ReverbDSP::clearLines() noexcept
{
    for (DelayLine& line : combs_) {
        line.clear();
    }
    for (DelayLine& line : allpasses_) {
        line.clear();
    }
    preDelayBuffer_.clear();
    combFilterStores_.fill(0.0f);
    pendingReset_ = false;
}

float ReverbDSP::tank(float input, float feedback, float damp1, float damp2) noexcept
{
    float sum = 0.0f;
    for (std::size_t k = 0; k < combs_.size(); ++k) {
        DelayLine& line = combs_[k];
        const float o = line.oldest();
        // One-pole lowpass inside the comb loop. damp1 and damp2 sum to 1, so damping darkens the
        // tail without raising the loop gain above feedback.
        combFilterStores_[k] = o * damp2 + combFilterStores_[k] * damp1;
        line.push(combFilterStores_[k] * feedback + input);
        sum += o;
    }
    float v = sum;
    for (std::size_t k = 0; k < allpasses_.size(); ++k) {
        DelayLine& line = allpasses_[k];
        const float b = line.oldest();
        line.push(v + b * allpassFeedback);
        // With v as the input, a single 1 entering an empty line gives -1 at once, then 1, 0.5 and
        // 0.25 at each return of the line.
        v = b - v;
    }
    return v;
}

void ReverbDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    // useRate leaves the lines empty and drops the pending flag, so a rate change also settles a
    // waiting reset.
    if (!initialized_ || sampleRate != currentSampleRate_) {
        useRate(sampleRate);
    } else if (pendingReset_) {
        clearLines();
    }
    const int preDelayLength = preDelayBuffer_.length();
    // Capped one below the line length: at 48 kHz the full 0.1 s asks for 4800 samples, the line
    // holds 4800, and 4799 is used.
    const int P = std::min(static_cast<int>(clampParameter(preDelay, 0.0f, 0.1f) * currentSampleRate_),
                           preDelayLength - 1);
    const float feedback = std::min(0.95f, scaleRoom * clampParameter(roomSize, 0.0f, 1.0f) + offsetRoom);
    const float damp1 = scaleDamp * clampParameter(damping, 0.0f, 1.0f);
    const float damp2 = 1.0f - damp1;
    const float m = clampParameter(mix, 0.0f, 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        // x is not in the line yet, so a pre-delay of zero samples must take it directly.
        const float delayed = P >= 1 ? preDelayBuffer_.behind(P) : x;
        preDelayBuffer_.push(x);
        const float v = tank(delayed * fixedGain, feedback, damp1, damp2);
        const float wet = std::isfinite(v) ? clampParameter(v, -4.0f, 4.0f) : 0.0f;
        buffer[i] = wet * m + x * (1.0f - m);
    }
}

bool ReverbDSP::stateIsFinite() const noexcept
{
    // A store that turns non-finite stays so, because each update includes the old value, even
    // multiplied by a zero damp1.
    for (float store : combFilterStores_) {
        if (!std::isfinite(store)) {
            return false;
        }
    }
    return true;
}

void ReverbDSP::reset() noexcept
{
    pendingReset_ = true;
}

} // namespace qv
