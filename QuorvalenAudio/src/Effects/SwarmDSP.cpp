#include "QuorvalenAudio/Effects/SwarmDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr std::array<float, SwarmDSP::maxVoices> driftRates{0.15f, 0.23f, 0.31f, 0.19f, 0.27f, 0.11f};
constexpr std::array<float, SwarmDSP::maxVoices> detuneAmounts{-12.0f, -7.0f, -3.0f, 3.0f, 7.0f, 12.0f};
constexpr std::array<float, SwarmDSP::maxVoices> initialPhases{0.0f, 1.0f / 6.0f, 1.0f / 3.0f,
                                                               0.5f, 2.0f / 3.0f, 5.0f / 6.0f};

// fmod(r, 100) for a non-negative r below 2^24 (truncation is the floor here), exactly, without the library
// call: the remainder of a float by a whole number is representable, so the subtraction is exact.
float remainderOfHundred(float r) noexcept
{
    const float q = static_cast<float>(static_cast<int>(r * 0.01f));
    float m = r - q * 100.0f;
    if (m < 0.0f) {
        m += 100.0f;
    } else if (m >= 100.0f) {
        m -= 100.0f;
    }
    return m;
}

int lineLength(float sampleRate) noexcept
{
    return static_cast<int>(sampleRate * 50.0f / 1000.0f) + 1024;
}

} // namespace

SwarmDSP::SwarmDSP() : DSPEffect(false)
{
    prepare(48000.0f, 0);
}

void SwarmDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    for (DelayLine& line : lines_) {
        line.allocate(lineLength(std::max(sampleRate, 96000.0f)));
    }
    sampleRate_ = 0.0f;
    useRate(sampleRate);
}

// A rate change empties the voices and restarts their drift, within the storage made by prepare.
void SwarmDSP::useRate(float sampleRate) noexcept
{
    sampleRate_ = sampleRate;
    for (DelayLine& line : lines_) {
        line.setLength(lineLength(sampleRate));
    }
    readPositions_.fill(0.0f);
    lfoPhases_ = initialPhases;
}

// The drift LFOs move by well under a thousandth of a cycle per buffer, so each voice's sine is
// carried from sample to sample by a rotation that restarts from the exact phase at every buffer,
// and the drift's few cents are raised to a ratio by a short series (exact to float precision).
void SwarmDSP::startDrift(float sampleRate, float scale) noexcept
{
    for (int i = 0; i < maxVoices; ++i) {
        const float angle = 6.283185f * lfoPhases_[i];
        drift_[i] = {std::sin(angle), std::cos(angle)};
        phaseSteps_[i] = driftRates[i] / sampleRate;
        const float step = 6.283185f * driftRates[i] / sampleRate;
        rotation_[i] = {std::sin(step), std::cos(step)};
        detuneRatios_[i] = std::exp2(detuneAmounts[i] * scale / 1200.0f);
    }
}

float SwarmDSP::driftRatio(int i) noexcept
{
    lfoPhases_[i] = wrapPhase(lfoPhases_[i] + phaseSteps_[i]);
    const auto [s, c] = drift_[i];
    const auto [rs, rc] = rotation_[i];
    drift_[i] = {s * rc + c * rs, c * rc - s * rs};
    const float u = 0.6f * drift_[i].sine * (0.6931472f / 1200.0f);
    return detuneRatios_[i] * (1.0f + u + 0.5f * u * u);
}

float SwarmDSP::voiceSum(float x, int voiceCount, float baseDelay) noexcept
{
    const float size = static_cast<float>(lines_[0].length());
    float acc = 0.0f;
    for (int i = 0; i < voiceCount; ++i) {
        DelayLine& line = lines_[i];
        line.write(x);
        readPositions_[i] += driftRatio(i);
        if (readPositions_[i] >= size) {
            readPositions_[i] -= size;
        }
        const float position =
            static_cast<float>(line.writeIndex()) - baseDelay - remainderOfHundred(readPositions_[i]);
        acc += line.interpolate(position) / static_cast<float>(voiceCount);
        line.advance();
    }
    return acc;
}

void SwarmDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (sampleRate != sampleRate_) {
        useRate(sampleRate);
    }
    const int voiceCount = clampCount(voices, 0, maxVoices);
    const float baseDelay = 20.0f * sampleRate / 1000.0f;
    const float wet = clampParameter(mix, 0.0f, 1.0f);
    const float shimmerAmount = clampParameter(shimmer, 0.0f, 1.0f);
    const float saturationAmount = clampParameter(saturation, 0.0f, 1.0f);
    startDrift(sampleRate, clampParameter(detune, 0.0f, 20.0f) * 20.0f / 12.0f);
    for (int k = 0; k < frameCount; ++k) {
        const float x = buffer[k];
        float acc = voiceSum(x, voiceCount, baseDelay);
        if (shimmerAmount > 0.01f) {
            // The shimmer's sine restarts with every buffer.
            acc +=
                shimmerAmount * std::sin(6.283185f * 2000.0f * static_cast<float>(k) / sampleRate) * x * 0.3f;
        }
        if (saturationAmount > 0.01f) {
            acc = tanhOf(acc * (2.0f * saturationAmount + 1.0f)) / (0.5f * saturationAmount + 1.0f);
        }
        buffer[k] = wet * acc + (1.0f - wet) * x;
    }
}

bool SwarmDSP::stateIsFinite() const noexcept
{
    for (int i = 0; i < maxVoices; ++i) {
        if (!allFinite({readPositions_[i], lfoPhases_[i]})) {
            return false;
        }
    }
    return true;
}

void SwarmDSP::reset() noexcept
{
    for (DelayLine& line : lines_) {
        line.clear();
    }
    readPositions_.fill(0.0f);
}

} // namespace qv
