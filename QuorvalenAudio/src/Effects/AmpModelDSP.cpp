#include "QuorvalenAudio/Effects/AmpModelDSP.h"

#include "QuorvalenAudio/Effects/AmpSaturation.h"
#include "QuorvalenAudio/Effects/AmpVoicing.h"
#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

float followerCoefficient(float seconds, float rate) noexcept
{
    return 1.0f - std::exp(-1.0f / (seconds * rate));
}

float decibelsToGain(float dB) noexcept
{
    return std::pow(10.0f, dB / 20.0f);
}

template <std::size_t N> void designButterworth(CascadedBiquad<N>& cascade, float sampleRate) noexcept
{
    for (std::size_t k = 0; k < N; ++k) {
        const float q =
            0.5f / std::cos(static_cast<float>(2 * k + 1) * 3.1415925f / static_cast<float>(4 * N));
        cascade.stages[k].setLowPass(0.45f * sampleRate, q, 4.0f * sampleRate);
    }
}

} // namespace

AmpModelDSP::AmpModelDSP() noexcept
{
    configure(AmpModel::svt);
}

void AmpModelDSP::prepare(float sampleRate, int /*maximumBlock*/) noexcept
{
    if (sampleRate > 0.0f && std::isfinite(sampleRate)) {
        sampleRate_ = sampleRate;
    }
    configure(currentModel);
}

void AmpModelDSP::configure(AmpModel model) noexcept
{
    const AmpPreset record = ampPreset(model);
    const AmpVoicing voicing = ampVoicing(model);
    const float sr = sampleRate_;
    configuredModel_ = model;
    saturationType_ = record.saturation;
    saturationAmount_ = record.saturationAmount;
    tubeBias_ = record.tubeBias;
    baseDriveDB_ = voicing.baseDriveDB;
    sagEnabled_ = voicing.sagEnabled;
    sagAmount_ = voicing.sagAmount;
    smoothCoef_ = followerCoefficient(0.02f, sr);
    sagAttackCoef_ = followerCoefficient(0.01f, sr);
    sagReleaseCoef_ = followerCoefficient(0.15f, sr);
    biasAttackCoef_ = followerCoefficient(0.005f, 4.0f * sr);
    biasReleaseCoef_ = followerCoefficient(0.08f, 4.0f * sr);
    designButterworth(upsampleFilter_, sr);
    designButterworth(downsampleFilter_, sr);
    designButterworth(dryUpsampleFilter_, sr);
    designButterworth(dryDownsampleFilter_, sr);
    toneStack_.configure(model, sr);
    // A new model brings a fresh character equaliser: designs and states both start anew.
    for (std::size_t i = 0; i < characterEQ_.size(); ++i) {
        const EQBand& band = record.eqBands[i];
        characterEQ_[i] = BiquadFilter{};
        characterEQ_[i].setPeak(band.freq, band.q, 1.5f * band.gain, sr);
    }
    presenceFilter_.setHighShelf(4000.0f, (record.presence - 0.5f) * 8.0f, sr);
    depthFilter_.setLowShelf(80.0f, 2.5f, sr);
    needsReconfigure_ = false;
}

float AmpModelDSP::curve(float x, float bias) const noexcept
{
    return saturate(saturationType_, x, bias);
}

AmpModelDSP::Targets AmpModelDSP::computeTargets() const noexcept
{
    const float g = clampParameter(gain, 0.0f, 1.0f);
    const float gainDB = g <= 0.0f ? -18.0f : (g - 0.5f) * 36.0f;
    const float d = clampParameter(drive, 0.0f, 1.0f);
    const float driveDB = (saturationAmount_ * 12.0f + 18.0f) * d;
    const float preGain = decibelsToGain(baseDriveDB_ + gainDB + driveDB);
    const float probe = 0.25f * preGain;
    const float probeBias = 0.25f * tubeBias_;
    const float average = (std::fabs(curve(probe, probeBias)) + std::fabs(curve(-probe, probeBias))) / 2.0f;
    const float comp = decibelsToGain(0.3f * gainDB) * 0.1875f / std::max(average, 0.000001f);
    const float mv = clampParameter(master, 0.0f, 1.0f);
    return {preGain, comp, 1.4f * mv * mv};
}

float AmpModelDSP::drivenSample(float x) noexcept
{
    const float u = preGainSmoothed_ * x * 4.0f;
    for (int k = 0; k < oversampleFactor; ++k) {
        upsampleBuffer_[k] = upsampleFilter_.process(k == 0 ? u : 0.0f);
    }
    float decimated = 0.0f;
    for (int k = 0; k < oversampleFactor; ++k) {
        const float v = upsampleBuffer_[k];
        followLevel(biasState_, std::fabs(v), biasAttackCoef_, biasReleaseCoef_);
        const float bias = tubeBias_ * (0.25f + 0.15f * std::min(biasState_, 2.0f));
        const float filtered = downsampleFilter_.process(curve(v, bias));
        if (k == 0) {
            decimated = filtered;
        }
    }
    return dcBlocker_.process(decimated) * compSmoothed_;
}

float AmpModelDSP::sag(float w) noexcept
{
    followLevel(powerAmpEnvelope_, std::fabs(w), sagAttackCoef_, sagReleaseCoef_);
    if (powerAmpEnvelope_ <= sagThreshold) {
        return w;
    }
    const float ratio = 2.5f + 2.0f * sagAmount_;
    const float reduction =
        (1.0f - 1.0f / ratio) * (powerAmpEnvelope_ - sagThreshold) / std::max(powerAmpEnvelope_, 0.001f);
    return w * std::max(1.0f - reduction, 0.4f);
}

float AmpModelDSP::shapedSample(float w, const Controls& controls) noexcept
{
    for (BiquadFilter& band : characterEQ_) {
        w = band.process(w);
    }
    if (sagEnabled_) {
        w = sag(w);
    }
    w = toneStack_.process(w, controls.bass, controls.mid, controls.treble);
    return depthFilter_.process(presenceFilter_.process(w));
}

float AmpModelDSP::cleanSample(float x) noexcept
{
    float clean = 0.0f;
    for (int k = 0; k < oversampleFactor; ++k) {
        const float filtered =
            dryDownsampleFilter_.process(dryUpsampleFilter_.process(k == 0 ? 4.0f * x : 0.0f));
        if (k == 0) {
            clean = filtered;
        }
    }
    return dryDCBlocker_.process(clean);
}

void AmpModelDSP::process(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (!isEnabled) {
        return;
    }
    if (buffer == nullptr || frameCount < 0 || !(sampleRate > 0.0f) || !std::isfinite(sampleRate)) {
        return;
    }
    if (sampleRate != sampleRate_) {
        sampleRate_ = sampleRate;
        needsReconfigure_ = true;
    }
    const AmpModel model = currentModel;
    if (needsReconfigure_ || model != configuredModel_) {
        configure(model);
    }
    const Targets targets = computeTargets();
    if (preGainSmoothed_ < 0.0f) {
        preGainSmoothed_ = targets.preGain;
        compSmoothed_ = targets.comp;
        masterSmoothed_ = targets.masterGain;
    }
    const Controls controls{clampParameter(bass, 0.0f, 1.0f), clampParameter(mid, 0.0f, 1.0f),
                            clampParameter(treble, 0.0f, 1.0f), clampParameter(blend, 0.0f, 1.0f)};
    zeroNonFinite(buffer, frameCount);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        preGainSmoothed_ += smoothCoef_ * (targets.preGain - preGainSmoothed_);
        compSmoothed_ += smoothCoef_ * (targets.comp - compSmoothed_);
        masterSmoothed_ += smoothCoef_ * (targets.masterGain - masterSmoothed_);
        const float wet = shapedSample(drivenSample(x), controls);
        if (controls.blend >= 1.0f) {
            buffer[i] = softCeiling(wet * masterSmoothed_);
        } else {
            const float clean = cleanSample(x);
            buffer[i] =
                softCeiling((controls.blend * wet + (1.0f - controls.blend) * clean) * masterSmoothed_);
        }
    }
    if (zeroNonFinite(buffer, frameCount) || !stateIsFinite()) {
        reset();
    }
}

bool AmpModelDSP::stateIsFinite() const noexcept
{
    bool finite = upsampleFilter_.stateIsFinite() && downsampleFilter_.stateIsFinite()
                  && dryUpsampleFilter_.stateIsFinite() && dryDownsampleFilter_.stateIsFinite()
                  && toneStack_.stateIsFinite() && presenceFilter_.stateIsFinite()
                  && depthFilter_.stateIsFinite();
    for (const BiquadFilter& band : characterEQ_) {
        finite = finite && band.stateIsFinite();
    }
    return finite
           && allFinite({biasState_, powerAmpEnvelope_, dcBlocker_.y1, dryDCBlocker_.y1, preGainSmoothed_,
                         compSmoothed_, masterSmoothed_});
}

void AmpModelDSP::reset() noexcept
{
    toneStack_.reset();
    for (BiquadFilter& band : characterEQ_) {
        band.reset();
    }
    presenceFilter_.reset();
    depthFilter_.reset();
    upsampleFilter_.reset();
    downsampleFilter_.reset();
    dryUpsampleFilter_.reset();
    dryDownsampleFilter_.reset();
    dcBlocker_.reset();
    dryDCBlocker_.reset();
    biasState_ = 0.0f;
    powerAmpEnvelope_ = 0.0f;
    preGainSmoothed_ = -1.0f;
    needsReconfigure_ = true;
}

} // namespace qv
