#include "QuorvalenAudio/Effects/OctaverDSP.h"

#include "HannWindow.h"
#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int ringLength = 8192;
constexpr float window = 1024.0f;

float timeFactor(float seconds, float sampleRate) noexcept
{
    return 1.0f - std::exp(-1.0f / (seconds * sampleRate));
}

float cornerFactor(float frequency, float sampleRate) noexcept
{
    return 1.0f - std::exp(-6.283185f * frequency / sampleRate);
}

float median(const std::array<float, 3>& v) noexcept
{
    return std::max(std::min(v[0], v[1]), std::min(std::max(v[0], v[1]), v[2]));
}

} // namespace

struct OctaverDSP::Factors {
    float k250, detAttack, detRelease, voiceAttack, voiceRelease, gate, slew1, slew2, v1, v2, sub;
    float shortest, longest, timeout;

    explicit Factors(float sr) noexcept
        : k250(cornerFactor(250.0f, sr)), detAttack(timeFactor(0.002f, sr)),
          detRelease(timeFactor(0.05f, sr)), voiceAttack(timeFactor(0.003f, sr)),
          voiceRelease(timeFactor(0.12f, sr)), gate(timeFactor(0.004f, sr)), slew1(timeFactor(0.0015f, sr)),
          slew2(timeFactor(0.003f, sr)), v1(cornerFactor(700.0f, sr)), v2(cornerFactor(120.0f, sr)),
          sub(cornerFactor(18.0f, sr)), shortest(sr / 350.0f), longest(sr / 24.0f), timeout(sr * 0.15f)
    {
    }
};

OctaverDSP::OctaverDSP() : DSPEffect(false)
{
    hannWindow();
    prepare(48000.0f, 0);
}

void OctaverDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/)
{
    ringBuffer_.allocate(ringLength);
    reset();
}

float OctaverDSP::detectorSignal(float x, const Factors& f) noexcept
{
    dcState_ = 0.995f * dcState_ + (x - dcPrevIn_);
    dcPrevIn_ = x;
    towards(lpDet1_, dcState_, f.k250);
    return towards(lpDet2_, lpDet1_, f.k250);
}

void OctaverDSP::acceptCrossing(float period) noexcept
{
    ff1_ = !ff1_;
    if (ff1_) {
        ff2_ = !ff2_;
    }
    samplesSinceCross_ = 0.0f;
    periodHistory_[static_cast<std::size_t>(periodHistIndex_)] = period;
    periodHistIndex_ = (periodHistIndex_ + 1) % 3;
    const float M = median(periodHistory_);
    const bool confident = validPeriods_ >= 1;
    if (validPeriods_ <= 99) {
        validPeriods_ += 1;
    }
    if (periodSmooth_ != 0.0f) {
        if (std::fabs(M - periodSmooth_) < 0.25f * periodSmooth_) {
            periodSmooth_ += (M - periodSmooth_) * 0.4f;
            pendingCount_ = 0;
        } else if (pendingCount_ > 0 && std::fabs(period - pendingPeriod_) < 0.15f * pendingPeriod_) {
            // A new note, confirmed by two periods that agree.
            periodSmooth_ = period;
            pendingCount_ = 0;
        } else {
            pendingPeriod_ = period;
            pendingCount_ = 1;
        }
    }
    if (periodSmooth_ == 0.0f && confident && M > 0.0f) {
        periodSmooth_ = M;
    }
}

void OctaverDSP::schmittTrigger(float l, const Factors& f) noexcept
{
    followLevel(detEnv_, std::fabs(l), f.detAttack, f.detRelease);
    const float hysteresis = std::max(0.001f, 0.3f * detEnv_);
    if (!armed_ && l < -hysteresis) {
        armed_ = true;
    }
    if (!armed_ || l <= hysteresis) {
        return;
    }
    armed_ = false;
    const float C = samplesSinceCross_;
    if (C >= f.shortest && C <= f.longest && (periodSmooth_ == 0.0f || C > 0.55f * periodSmooth_)) {
        acceptCrossing(C);
    } else if (C > f.longest) {
        samplesSinceCross_ = 0.0f;
        validPeriods_ = 0;
    }
}

float OctaverDSP::gateTarget(const Factors& f) noexcept
{
    samplesSinceCross_ += 1.0f;
    if (samplesSinceCross_ > f.timeout) {
        periodSmooth_ = 0.0f;
        validPeriods_ = 0;
        samplesSinceCross_ = f.timeout;
        return 0.0f;
    }
    const bool tracking =
        periodSmooth_ > 0.0f && validPeriods_ >= 2 && samplesSinceCross_ < 2.5f * periodSmooth_;
    return tracking ? 1.0f : 0.0f;
}

float OctaverDSP::readHead(float& position) noexcept
{
    const int n = static_cast<int>(position);
    const float f = position - static_cast<float>(n);
    const int base = ringBuffer_.writeIndex() - static_cast<int>(window);
    const int i0 = ((base + n) % ringLength + ringLength) % ringLength;
    const int i1 = ringBuffer_.next(i0);
    const float s =
        ((1.0f - f) * ringBuffer_[i0] + f * ringBuffer_[i1]) * hannWindow()[static_cast<std::size_t>(n)];
    position += 2.0f;
    if (position >= window) {
        position -= window;
    }
    return s;
}

float OctaverDSP::octaveUpVoice() noexcept
{
    const float sum = readHead(readPos1Up_) + readHead(readPos2Up_);
    return sum * std::min(1.0f, 50.0f * envelope_);
}

void OctaverDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const Factors f(sampleRate);
    const float down1 = clampParameter(octDown1, 0.0f, 1.0f);
    const float down2 = clampParameter(octDown2, 0.0f, 1.0f);
    const float up = clampParameter(octUp, 0.0f, 1.0f);
    const float dryLevel = clampParameter(dry, 0.0f, 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        ringBuffer_.push(x);
        envelope_ = std::fabs(x) > envelope_ ? std::fabs(x) : envelope_ * 0.9995f;
        schmittTrigger(detectorSignal(x, f), f);
        const float gate = gateTarget(f);
        followLevel(voiceEnv_, std::fabs(x), f.voiceAttack, f.voiceRelease);
        towards(voiceGate_, gate, f.gate);
        const float E = std::min(1.0f, voiceEnv_);
        float voice1 = 0.0f;
        if (down1 > 0.001f) {
            towards(slew1_, ff1_ ? 1.0f : -1.0f, f.slew1);
            voice1 = towards(lpV1_, slew1_, f.v1) * E * voiceGate_ * 1.1f;
        }
        float voice2 = 0.0f;
        if (down2 > 0.001f) {
            towards(slew2_, ff2_ ? 1.0f : -1.0f, f.slew2);
            towards(lpV2a_, slew2_, f.v2);
            towards(lpV2b_, lpV2a_, f.v2);
            towards(hpSubState_, lpV2b_, f.sub);
            voice2 = voiceGate_ * E * (lpV2b_ - hpSubState_) * 1.5f;
        }
        const float voiceUp = up > 0.001f ? octaveUpVoice() : 0.0f;
        float y = up * voiceUp + down2 * voice2 + down1 * voice1 + x * dryLevel;
        if (!std::isfinite(y)) {
            y = 0.0f;
        }
        buffer[i] = tanhOf(clampParameter(y, -1.5f, 1.5f));
    }
    repairVoices();
}

void OctaverDSP::repairVoices() noexcept
{
    if (!std::isfinite(periodSmooth_)) {
        periodSmooth_ = 0.0f;
    }
    if (!std::isfinite(lpV1_)) {
        slew1_ = lpV1_ = 0.0f;
    }
    if (!std::isfinite(lpV2b_)) {
        slew2_ = lpV2a_ = lpV2b_ = hpSubState_ = 0.0f;
    }
    if (!std::isfinite(voiceEnv_)) {
        voiceEnv_ = 0.0f;
    }
}

bool OctaverDSP::stateIsFinite() const noexcept
{
    return allFinite({envelope_, dcState_, dcPrevIn_, lpDet1_, lpDet2_, detEnv_, slew1_, slew2_, lpV1_,
                      lpV2a_, lpV2b_, hpSubState_, voiceEnv_, voiceGate_, periodSmooth_});
}

void OctaverDSP::reset() noexcept
{
    ringBuffer_.clear();
    readPos1Up_ = 0.0f;
    readPos2Up_ = 512.0f;
    envelope_ = dcState_ = dcPrevIn_ = lpDet1_ = lpDet2_ = detEnv_ = 0.0f;
    armed_ = true;
    samplesSinceCross_ = 0.0f;
    periodHistory_.fill(0.0f);
    periodHistIndex_ = 0;
    periodSmooth_ = pendingPeriod_ = 0.0f;
    pendingCount_ = 0;
    validPeriods_ = 0;
    ff1_ = ff2_ = false;
    slew1_ = slew2_ = lpV1_ = lpV2a_ = lpV2b_ = hpSubState_ = voiceEnv_ = voiceGate_ = 0.0f;
}

} // namespace qv
