#include "QuorvalenAudio/Effects/SwarmDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr std::array<float, SwarmDSP::maxVoices> driftRates{0.15f, 0.23f, 0.31f, 0.19f, 0.27f, 0.11f};
constexpr std::array<float, SwarmDSP::maxVoices> detuneAmounts{-12.0f, -7.0f, -3.0f, 3.0f, 7.0f, 12.0f};
constexpr std::array<float, SwarmDSP::maxVoices> initialPhases{0.0f, 1.0f / 6.0f, 1.0f / 3.0f,
                                                               0.5f, 2.0f / 3.0f, 5.0f / 6.0f};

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
    writeIndices_.fill(0);
    readPositions_.fill(0.0f);
    lfoPhases_ = initialPhases;
}

float SwarmDSP::voiceSum(float x, int voiceCount, float scale, float baseDelay) noexcept
{
    const float size = static_cast<float>(lines_[0].length());
    float acc = 0.0f;
    for (int i = 0; i < voiceCount; ++i) {
        DelayLine& line = lines_[i];
        const int w = writeIndices_[i];
        line[w] = x;
        lfoPhases_[i] = wrapPhase(lfoPhases_[i] + driftRates[i] / sampleRate_);
        const float cents = 0.6f * std::sin(6.283185f * lfoPhases_[i]) + detuneAmounts[i] * scale;
        readPositions_[i] += std::exp2(cents / 1200.0f);
        if (readPositions_[i] >= size) {
            readPositions_[i] -= size;
        }
        const float position = static_cast<float>(w) - baseDelay - std::fmod(readPositions_[i], 100.0f);
        acc += line.interpolate(position) / static_cast<float>(voiceCount);
        writeIndices_[i] = line.next(w);
    }
    return acc;
}

void SwarmDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (sampleRate != sampleRate_) {
        useRate(sampleRate);
    }
    const int voiceCount = clampCount(voices, 0, maxVoices);
    const float scale = clampParameter(detune, 0.0f, 20.0f) * 20.0f / 12.0f;
    const float baseDelay = 20.0f * sampleRate / 1000.0f;
    const float wet = clampParameter(mix, 0.0f, 1.0f);
    const float shimmerAmount = clampParameter(shimmer, 0.0f, 1.0f);
    const float saturationAmount = clampParameter(saturation, 0.0f, 1.0f);
    for (int k = 0; k < frameCount; ++k) {
        const float x = buffer[k];
        float acc = voiceSum(x, voiceCount, scale, baseDelay);
        if (shimmerAmount > 0.01f) {
            // The shimmer's sine restarts with every buffer.
            acc +=
                shimmerAmount * std::sin(6.283185f * 2000.0f * static_cast<float>(k) / sampleRate) * x * 0.3f;
        }
        if (saturationAmount > 0.01f) {
            acc = std::tanh(acc * (2.0f * saturationAmount + 1.0f)) / (0.5f * saturationAmount + 1.0f);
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
    writeIndices_.fill(0);
    readPositions_.fill(0.0f);
}

} // namespace qv
