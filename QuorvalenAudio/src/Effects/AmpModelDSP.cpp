#include "QuorvalenAudio/Effects/AmpModelDSP.h"

#include "QuorvalenAudio/Effects/AmpSaturation.h"
#include "QuorvalenAudio/Effects/AmpVoicing.h"
#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "SectionPipeline.h"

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

std::array<BiquadFilter*, 4> sectionsOf(CascadedBiquad<4>& cascade) noexcept
{
    return {&cascade.stages[0], &cascade.stages[1], &cascade.stages[2], &cascade.stages[3]};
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

// The wet and the clean paths each go up to four times the rate through one Butterworth cascade and
// back down through another, with the wet path's curve between. Each cascade runs as a pipeline, and
// the four pipelines step together, so that while one waits on its own last result the others work:
// at step s the up-sampling sections filter oversampled samples s...s-3, the curve takes sample s-3,
// and the down-sampling sections filter samples s-3...s-6.
template <SaturationType Type, bool WithDry>
void AmpModelDSP::oversample(float* wet, float* clean, int frameCount) noexcept
{
    SectionPipeline wetUp(sectionsOf(upsampleFilter_));
    SectionPipeline wetDown(sectionsOf(downsampleFilter_));
    SectionPipeline dryUp(sectionsOf(dryUpsampleFilter_));
    SectionPipeline dryDown(sectionsOf(dryDownsampleFilter_));
    float biasState = biasState_;
    const float attack = biasAttackCoef_;
    const float release = biasReleaseCoef_;
    const float tubeBias = tubeBias_;
    const auto shape = [&](float v) {
        followLevel(biasState, std::fabs(v), attack, release);
        const float bias = tubeBias * (0.25f + 0.15f * std::min(biasState, 2.0f));
        return saturate(Type, v, bias);
    };
    const int n = oversampleFactor * frameCount;
    // Steps at the edges of the run, where some sections have no sample yet or any more.
    const auto edgeStep = [&](int s) {
        const bool frameStart = s < n && s % oversampleFactor == 0;
        const int frame = s / oversampleFactor;
        const int shaped = s - 3;
        const float v =
            wetUp.stepSome(frameStart ? wet[frame] : 0.0f, SectionPipeline::busyAt(s, n, 0));
        const float w = wetDown.stepSome(shaped >= 0 && shaped < n ? shape(v) : 0.0f,
                                         SectionPipeline::busyAt(s, n, 3));
        float c = 0.0f;
        if constexpr (WithDry) {
            const float u = dryUp.stepSome(frameStart ? 4.0f * clean[frame] : 0.0f,
                                           SectionPipeline::busyAt(s, n, 0));
            c = dryDown.stepSome(u, SectionPipeline::busyAt(s, n, 3));
        }
        const int done = s - 6;
        if (done >= 0 && done < n && done % oversampleFactor == 0) {
            wet[done / oversampleFactor] = w;
            if constexpr (WithDry) {
                clean[done / oversampleFactor] = c;
            }
        }
    };
    // One input frame with every section busy: the frame's sample, then three zeros.
    const auto fullFrame = [&](int frame) {
        for (int k = 0; k < oversampleFactor; ++k) {
            const float w = wetDown.step(shape(wetUp.step(k == 0 ? wet[frame] : 0.0f)));
            float c = 0.0f;
            if constexpr (WithDry) {
                c = dryDown.step(dryUp.step(k == 0 ? 4.0f * clean[frame] : 0.0f));
            }
            // Step 4 * frame + 2 finishes oversampled sample 4 * (frame - 1).
            if (k == 2) {
                wet[frame - 1] = w;
                if constexpr (WithDry) {
                    clean[frame - 1] = c;
                }
            }
        }
    };
    const int total = n + 6;
    int s = 0;
    for (; s < total && (s < 8 || s >= n); ++s) {
        edgeStep(s);
    }
    for (; s < n; s += oversampleFactor) {
        fullFrame(s / oversampleFactor);
    }
    for (; s < total; ++s) {
        edgeStep(s);
    }
    biasState_ = biasState;
    wetUp.store();
    wetDown.store();
    if constexpr (WithDry) {
        dryUp.store();
        dryDown.store();
    }
}

template <bool WithDry> void AmpModelDSP::oversampleAs(float* wet, float* clean, int frameCount) noexcept
{
    switch (saturationType_) {
    case SaturationType::tube:
        oversample<SaturationType::tube, WithDry>(wet, clean, frameCount);
        return;
    case SaturationType::solid:
        oversample<SaturationType::solid, WithDry>(wet, clean, frameCount);
        return;
    case SaturationType::diode:
        oversample<SaturationType::diode, WithDry>(wet, clean, frameCount);
        return;
    }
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

// The character equaliser, sag, the tone stack, presence and depth, in that order.
void AmpModelDSP::shape(float* w, int frameCount, const Controls& controls) noexcept
{
    SectionPipeline character({&characterEQ_[0], &characterEQ_[1], &characterEQ_[2], &characterEQ_[3]});
    character.run(w, frameCount);
    character.store();
    for (int i = 0; i < frameCount; ++i) {
        w[i] = characterEQ_[4].process(w[i]);
        if (sagEnabled_) {
            w[i] = sag(w[i]);
        }
    }
    toneStack_.follow(controls.bass, controls.mid, controls.treble);
    SectionPipeline tone(
        {&toneStack_.bassFilter, &toneStack_.midFilter, &toneStack_.trebleFilter, &presenceFilter_});
    tone.run(w, frameCount);
    tone.store();
    for (int i = 0; i < frameCount; ++i) {
        w[i] = depthFilter_.process(w[i]);
    }
}

void AmpModelDSP::renderChunk(float* buffer, int frameCount, const Targets& targets,
                              const Controls& controls) noexcept
{
    std::array<float, chunkFrames> wet;
    std::array<float, chunkFrames> clean;
    std::array<float, chunkFrames> comp;
    std::array<float, chunkFrames> master;
    for (int i = 0; i < frameCount; ++i) {
        preGainSmoothed_ += smoothCoef_ * (targets.preGain - preGainSmoothed_);
        compSmoothed_ += smoothCoef_ * (targets.comp - compSmoothed_);
        masterSmoothed_ += smoothCoef_ * (targets.masterGain - masterSmoothed_);
        wet[i] = preGainSmoothed_ * buffer[i] * 4.0f;
        clean[i] = buffer[i];
        comp[i] = compSmoothed_;
        master[i] = masterSmoothed_;
    }
    const bool withDry = controls.blend < 1.0f;
    if (withDry) {
        oversampleAs<true>(wet.data(), clean.data(), frameCount);
    } else {
        oversampleAs<false>(wet.data(), clean.data(), frameCount);
    }
    for (int i = 0; i < frameCount; ++i) {
        wet[i] = dcBlocker_.process(wet[i]) * comp[i];
    }
    shape(wet.data(), frameCount, controls);
    if (!withDry) {
        for (int i = 0; i < frameCount; ++i) {
            buffer[i] = softCeiling(wet[i] * master[i]);
        }
        return;
    }
    for (int i = 0; i < frameCount; ++i) {
        const float dry = dryDCBlocker_.process(clean[i]);
        buffer[i] = softCeiling((controls.blend * wet[i] + (1.0f - controls.blend) * dry) * master[i]);
    }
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
    for (int start = 0; start < frameCount; start += chunkFrames) {
        renderChunk(buffer + start, std::min(chunkFrames, frameCount - start), targets, controls);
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
