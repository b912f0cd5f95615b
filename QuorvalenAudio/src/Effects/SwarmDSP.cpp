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
// and the drift's few cents are raised to a ratio by a short series (exact to float precision). The
// steps and rotations follow the rate, and the detune ratios the detune, so they are worked out again
// only when those change; only the voices that sound need their phase's sine.
void SwarmDSP::startDrift(float sampleRate, float scale, int voiceCount) noexcept
{
    if (sampleRate != driftRate_) {
        for (std::size_t i = 0; i < maxVoices; ++i) {
            phaseSteps_[i] = driftRates[i] / sampleRate;
            const float step = 6.283185f * driftRates[i] / sampleRate;
            rotation_[i] = {std::sin(step), std::cos(step)};
        }
        driftRate_ = sampleRate;
    }
    if (scale != driftScale_) {
        for (std::size_t i = 0; i < maxVoices; ++i) {
            detuneRatios_[i] = std::exp2(detuneAmounts[i] * scale / 1200.0f);
        }
        driftScale_ = scale;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(voiceCount); ++i) {
        const float angle = 6.283185f * lfoPhases_[i];
        drift_[i] = {std::sin(angle), std::cos(angle)};
    }
}

// One voice over a stretch of samples, adding its share into `acc`: the voices are independent, so
// each runs through the stretch with its state held close, and the shares still add up in voice
// order for every sample.
void SwarmDSP::addVoice(int i, const float* x, float* acc, int count, int voiceCount,
                        float baseDelay) noexcept
{
    const auto v = static_cast<std::size_t>(i);
    DelayLine& line = lines_[v];
    const float size = static_cast<float>(line.length());
    const float voices = static_cast<float>(voiceCount);
    // Dividing by a power of two is multiplying by its reciprocal, exactly; the default four voices
    // take the multiplication.
    const bool powerOfTwo = (voiceCount & (voiceCount - 1)) == 0;
    const float share = 1.0f / voices;
    float readPosition = readPositions_[v];
    float lfoPhase = lfoPhases_[v];
    SineCosine drift = drift_[v];
    const float phaseStep = phaseSteps_[v];
    const auto [rs, rc] = rotation_[v];
    const float detuneRatio = detuneRatios_[v];
    for (int k = 0; k < count; ++k) {
        line.write(x[k]);
        lfoPhase = wrapPhase(lfoPhase + phaseStep);
        const auto [s, c] = drift;
        drift = {s * rc + c * rs, c * rc - s * rs};
        const float u = 0.6f * drift.sine * (0.6931472f / 1200.0f);
        readPosition += detuneRatio * (1.0f + u + 0.5f * u * u);
        if (readPosition >= size) {
            readPosition -= size;
        }
        const float position =
            static_cast<float>(line.writeIndex()) - baseDelay - remainderOfHundred(readPosition);
        const float tap = line.interpolate(position);
        acc[k] += powerOfTwo ? tap * share : tap / voices;
        line.advance();
    }
    readPositions_[v] = readPosition;
    lfoPhases_[v] = lfoPhase;
    drift_[v] = drift;
}

void SwarmDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    constexpr int stretch = 128;
    if (sampleRate != sampleRate_) {
        useRate(sampleRate);
    }
    const int voiceCount = clampCount(voices, 0, maxVoices);
    const float baseDelay = 20.0f * sampleRate / 1000.0f;
    const float wet = clampParameter(mix, 0.0f, 1.0f);
    const float shimmerAmount = clampParameter(shimmer, 0.0f, 1.0f);
    const float saturationAmount = clampParameter(saturation, 0.0f, 1.0f);
    startDrift(sampleRate, clampParameter(detune, 0.0f, 1.0f) * 20.0f / 12.0f, voiceCount);
    std::array<float, stretch> sums;
    for (int start = 0; start < frameCount; start += stretch) {
        const int count = std::min(stretch, frameCount - start);
        float* samples = buffer + start;
        std::fill(sums.begin(), sums.begin() + count, 0.0f);
        for (int i = 0; i < voiceCount; ++i) {
            addVoice(i, samples, sums.data(), count, voiceCount, baseDelay);
        }
        for (int j = 0; j < count; ++j) {
            const int k = start + j;
            const float x = samples[j];
            float acc = sums[static_cast<std::size_t>(j)];
            if (shimmerAmount > 0.01f) {
                // The shimmer's sine restarts with every buffer.
                acc += shimmerAmount * std::sin(6.283185f * 2000.0f * static_cast<float>(k) / sampleRate) * x
                       * 0.3f;
            }
            if (saturationAmount > 0.01f) {
                acc = tanhOf(acc * (2.0f * saturationAmount + 1.0f)) / (0.5f * saturationAmount + 1.0f);
            }
            samples[j] = wet * acc + (1.0f - wet) * x;
        }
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
