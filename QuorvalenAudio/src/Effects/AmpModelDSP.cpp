/*
 * Renders an amplifier model in place on a mono buffer, chunk by chunk. The signal is saturated at
 * four times the rate, freed of DC, level-compensated, then equalised and compressed by sag before
 * a clean share is mixed in and the master gain and soft ceiling are applied. Control values
 * become targets once per call, and smoothed gains glide towards them frame by frame. Filter,
 * envelope and gain states carry over between chunks and calls, so blocks must arrive in order. A
 * non-finite output or state resets the model.
 */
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

// Step size of a one-pole follower that covers about 63 % of a jump in `seconds`. For 0.02 s at
// 48000 Hz it is 1 - exp(-1/960), about 0.00104 per sample. `rate` must be the rate at which the
// follower is stepped, hence 4 * sr for the bias.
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
        // The Q values of a Butterworth low-pass of order 2N, one pole pair per stage. N = 4 gives
        // about 0.51, 0.60, 0.90 and 2.56; only together do the stages have a flat passband.
        const float q =
            0.5f / std::cos(static_cast<float>(2 * k + 1) * 3.1415925f / static_cast<float>(4 * N));
        // The cutoff stays below half the base rate: 21.6 kHz for 48 kHz audio, designed at 192
        // kHz. Going up this removes the images, going down what would fold back.
        cascade.stages[k].setLowPass(0.45f * sampleRate, q, 4.0f * sampleRate);
    }
}

std::array<BiquadFilter*, 4> sectionsOf(CascadedBiquad<4>& cascade) noexcept
{
    return {&cascade.stages[0], &cascade.stages[1], &cascade.stages[2], &cascade.stages[3]};
}

/// `fastTanh` on four lanes, with the same operations in the same order in each lane.
Float4 fastTanh4(Float4 v) noexcept
{
    const Float4 v2 = v * v;
    const Float4 v4 = v2 * v2;
    const Float4 v6 = v4 * v2;
    const Float4 rational = v * (135135.0f + 17325.0f * v2 + 378.0f * v4 + v6)
                            / (135135.0f + 62370.0f * v2 + 3150.0f * v4 + 28.0f * v6);
    const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    // The rational function reaches 1 at about 4.97 and would grow without limit beyond it, so the
    // clamp joins it without an audible step.
    return v > 4.97f ? one : (v < -4.97f ? -one : rational);
}

/// The curve on four oversampled samples: the tube curve in the vector lanes, the others lane by lane.
template <SaturationType Type> Float4 saturate4(Float4 x, Float4 bias) noexcept
{
    if constexpr (Type == SaturationType::tube) {
        // Subtracting the curve's value at the bias keeps silence at 0 while the two half-waves
        // still saturate unequally.
        return fastTanh4(x + bias) - fastTanh4(bias);
    } else {
        Float4 out;
        for (int k = 0; k < 4; ++k) {
            out[k] = saturate(Type, x[k], bias[k]);
        }
        return out;
    }
}

} // namespace

AmpModelDSP::AmpModelDSP() noexcept
{
    configure(AmpModel::svt);
}

void AmpModelDSP::prepare(float sampleRate, int /*maximumBlock*/) noexcept
{
    // An unusable rate keeps the previous one, and the designs are made again in either case.
    if (sampleRate > 0.0f && std::isfinite(sampleRate)) {
        sampleRate_ = sampleRate;
    }
    configure(currentModel);
}

// Loads the model's records and redesigns every filter for the current rate. The smoothed gains
// are left alone, so after a model change they glide to the new targets instead of jumping.
void AmpModelDSP::configure(AmpModel model) noexcept
{
    const AmpPreset record = ampPreset(model);
    const AmpVoicing voicing = ampVoicing(model);
    const float sr = sampleRate_;
    // `process` compares this with the selected model to notice a change.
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
    // A presence of 0.5 is flat; 1 gives a shelf of +4 dB and 0 one of -4 dB.
    presenceFilter_.setHighShelf(4000.0f, (record.presence - 0.5f) * 8.0f, sr);
    depthFilter_.setLowShelf(80.0f, 2.5f, sr);
    needsReconfigure_ = false;
}

float AmpModelDSP::curve(float x, float bias) const noexcept
{
    return saturate(saturationType_, x, bias);
}

// Turns the gain, drive and master controls into the linear gains the smoothers aim at. The
// compensation is found by probing the saturation curve at the new pre-gain, so more drive changes
// the distortion far more than the loudness.
AmpModelDSP::Targets AmpModelDSP::computeTargets() const noexcept
{
    const float g = clampParameter(gain, 0.0f, 1.0f);
    // Runs from -18 dB at 0 through 0 dB at 0.5 to +18 dB at 1.
    const float gainDB = g <= 0.0f ? -18.0f : (g - 0.5f) * 36.0f;
    const float d = clampParameter(drive, 0.0f, 1.0f);
    const float driveDB = (saturationAmount_ * 12.0f + 18.0f) * d;
    const float preGain = decibelsToGain(baseDriveDB_ + gainDB + driveDB);
    const float probe = 0.25f * preGain;
    // A quarter of the tube bias is what `oversample` applies while its bias follower rests at 0,
    // so the probe sees the curve as it is at rest.
    const float probeBias = 0.25f * tubeBias_;
    // Both signs are averaged because a biased curve answers them differently.
    const float average = (std::fabs(curve(probe, probeBias)) + std::fabs(curve(-probe, probeBias))) / 2.0f;
    // A probe of 0.25 is brought to 0.1875, then 30 % of the gain control's decibels are let
    // through: full gain ends 5.4 dB louder, not 18. The lower bound keeps the division finite
    // when the curve returns almost nothing.
    const float comp = decibelsToGain(0.3f * gainDB) * 0.1875f / std::max(average, 0.000001f);
    const float mv = clampParameter(master, 0.0f, 1.0f);
    // The square gives finer control at low settings: 0.5 yields 0.35 and 1 yields 1.4.
    return {preGain, comp, 1.4f * mv * mv};
}

// The wet and the clean paths each go up to four times the rate through one Butterworth cascade and
// back down through another, with the wet path's curve between. Each cascade runs as a pipeline, and
// the four pipelines step together, so that while one waits on its own last result the others work.
// At step s the up-sampling sections filter oversampled samples s...s-3. The clean path's
// down-sampling sections filter samples s-3...s-6. The wet path's curve takes the four samples of a
// frame at once, once the frame is up-sampled, so its down-sampling sections run one frame later, on
// samples s-7...s-10.
template <SaturationType Type, bool WithDry>
void AmpModelDSP::oversample(float* wet, float* clean, int frameCount, float preGain) noexcept
{
    SectionPipeline wetUp(sectionsOf(upsampleFilter_));
    SectionPipeline wetDown(sectionsOf(downsampleFilter_));
    SectionPipeline dryUp(sectionsOf(dryUpsampleFilter_));
    SectionPipeline dryDown(sectionsOf(dryDownsampleFilter_));
    float biasState = biasState_;
    const float attack = biasAttackCoef_;
    const float release = biasReleaseCoef_;
    const float tubeBias = tubeBias_;
    // Louder signal shifts the bias from 0.25 up to 0.55 times the tube bias, reached when the
    // follower is at 2. Each call advances the follower, so it must be made once per oversampled
    // sample, in order.
    const auto biasFor = [&](float v) {
        followLevel(biasState, std::fabs(v), attack, release);
        return tubeBias * (0.25f + 0.15f * std::min(biasState, 2.0f));
    };
    // Curved samples between the two wet pipelines, by oversampled index modulo 8.
    std::array<float, 8> curved{};
    // The pre-gain glides frame by frame as the frames enter, in order.
    float preGainSmoothed = preGainSmoothed_;
    const float smoothCoef = smoothCoef_;
    const auto driven = [&](int frame) {
        preGainSmoothed += smoothCoef * (preGain - preGainSmoothed);
        // Three zeros follow each input sample, which cuts the passband level to a quarter; the
        // factor 4 restores it.
        return preGainSmoothed * wet[frame] * 4.0f;
    };
    const int n = oversampleFactor * frameCount;
    // Steps at the edges of the run, where some sections have no sample yet or any more.
    const auto edgeStep = [&](int s) {
        const bool frameStart = s < n && s % oversampleFactor == 0;
        const int frame = s / oversampleFactor;
        const float v = wetUp.stepSome(frameStart ? driven(frame) : 0.0f, SectionPipeline::busyAt(s, n, 0));
        if (s - 3 >= 0 && s - 3 < n) {
            curved[static_cast<std::size_t>((s - 3) & 7)] = saturate(Type, v, biasFor(v));
        }
        // The delay of 7 is 3 steps for the up-sampling sections plus one frame of 4, matching
        // `fullFrame`, so both kinds of step can follow each other on the same ring.
        const bool downBusy = s - 7 >= 0 && s - 7 < n;
        const float w = wetDown.stepSome(downBusy ? curved[static_cast<std::size_t>((s - 7) & 7)] : 0.0f,
                                         SectionPipeline::busyAt(s, n, 7));
        // Only every fourth filtered sample is kept, which brings the rate back down. Writing in
        // place works because the frame being overwritten was read at least ten steps earlier.
        if (s - 10 >= 0 && s - 10 < n && (s - 10) % oversampleFactor == 0) {
            wet[(s - 10) / oversampleFactor] = w;
        }
        if constexpr (WithDry) {
            const float u =
                dryUp.stepSome(frameStart ? 4.0f * clean[frame] : 0.0f, SectionPipeline::busyAt(s, n, 0));
            const float c = dryDown.stepSome(u, SectionPipeline::busyAt(s, n, 3));
            if (s - 6 >= 0 && s - 6 < n && (s - 6) % oversampleFactor == 0) {
                clean[(s - 6) / oversampleFactor] = c;
            }
        }
    };
    // One input frame with every section busy: the frame's sample, then three zeros.
    const auto fullFrame = [&](int frame) {
        const int s = oversampleFactor * frame;
        Float4 v;
        for (int k = 0; k < oversampleFactor; ++k) {
            v[k] = wetUp.step(k == 0 ? driven(frame) : 0.0f);
            if constexpr (WithDry) {
                const float c = dryDown.step(dryUp.step(k == 0 ? 4.0f * clean[frame] : 0.0f));
                // Step 4 * frame + 2 finishes oversampled sample 4 * (frame - 1).
                if (k == 2) {
                    clean[frame - 1] = c;
                }
            }
        }
        // The bias values are taken one by one, since each depends on the one before; only the
        // curve itself runs on four lanes.
        Float4 bias;
        for (int k = 0; k < oversampleFactor; ++k) {
            bias[k] = biasFor(v[k]);
        }
        const Float4 shaped = saturate4<Type>(v, bias);
        for (int k = 0; k < oversampleFactor; ++k) {
            // Writes samples s-3 to s while the loop below reads s-7 to s-4: eight different
            // indices, so the eight slots just suffice.
            curved[static_cast<std::size_t>((s - 3 + k) & 7)] = shaped[k];
        }
        for (int k = 0; k < oversampleFactor; ++k) {
            const float w = wetDown.step(curved[static_cast<std::size_t>((s - 7 + k) & 7)]);
            // Step 4 * frame + 2 finishes oversampled sample 4 * (frame - 2).
            if (k == 2) {
                wet[frame - 2] = w;
            }
        }
    };
    // The last sample, n-1, leaves the final section at step n+9.
    const int total = n + 10;
    int s = 0;
    // Every section is busy from step 10, and whole frames start at multiples of 4, hence 12. With
    // three frames or fewer, n is at most 12 and this loop runs all the steps by itself.
    for (; s < total && (s < 12 || s >= n); ++s) {
        edgeStep(s);
    }
    for (; s < n; s += oversampleFactor) {
        fullFrame(s / oversampleFactor);
    }
    for (; s < total; ++s) {
        edgeStep(s);
    }
    biasState_ = biasState;
    preGainSmoothed_ = preGainSmoothed;
    wetUp.store();
    wetDown.store();
    if constexpr (WithDry) {
        dryUp.store();
        dryDown.store();
    }
}

template <bool WithDry>
void AmpModelDSP::oversampleAs(float* wet, float* clean, int frameCount, float preGain) noexcept
{
    // The curve is chosen once per chunk here, so the sample loop is compiled for one type and
    // does not test it.
    switch (saturationType_) {
    case SaturationType::tube:
        oversample<SaturationType::tube, WithDry>(wet, clean, frameCount, preGain);
        return;
    case SaturationType::solid:
        oversample<SaturationType::solid, WithDry>(wet, clean, frameCount, preGain);
        return;
    case SaturationType::diode:
        oversample<SaturationType::diode, WithDry>(wet, clean, frameCount, preGain);
        return;
    }
}

// Lowers the gain as the follower of the signal's level rises above the threshold. It must see
// every sample, including quiet ones, or its release would stall.
float AmpModelDSP::sag(float w) noexcept
{
    followLevel(powerAmpEnvelope_, std::fabs(w), sagAttackCoef_, sagReleaseCoef_);
    if (powerAmpEnvelope_ <= sagThreshold) {
        return w;
    }
    // The ratio runs from 2.5 at a sag amount of 0 to 4.5 at 1. With 2.5 and an envelope at twice
    // the threshold, the reduction is 0.6 * 0.5 = 0.3 and the gain 0.7. At the threshold the
    // reduction is 0, so the gain has no step there.
    const float ratio = 2.5f + 2.0f * sagAmount_;
    const float reduction =
        (1.0f - 1.0f / ratio) * (powerAmpEnvelope_ - sagThreshold) / std::max(powerAmpEnvelope_, 0.001f);
    // However loud the signal, the gain does not fall below 0.4.
    return w * std::max(1.0f - reduction, 0.4f);
}

// The character equaliser, sag, the tone stack, presence and depth, in that order, in one pass: at
// step s the character pipeline takes sample s, its fifth band and sag take sample s-3, the tone
// pipeline (bass, middle, treble, presence) samples s-3...s-6, and depth finishes sample s-6.
void AmpModelDSP::shape(float* w, int frameCount, const Controls& controls) noexcept
{
    // The tone controls are followed once per chunk, not per sample.
    toneStack_.follow(controls.bass, controls.mid, controls.treble);
    SectionPipeline character({&characterEQ_[0], &characterEQ_[1], &characterEQ_[2], &characterEQ_[3]});
    SectionPipeline tone(
        {&toneStack_.bassFilter, &toneStack_.midFilter, &toneStack_.trebleFilter, &presenceFilter_});
    const int n = frameCount;
    // Advances the fifth band and the sag follower, so `edgeStep` calls it only when a real sample
    // arrives; feeding it zeros would disturb both states.
    const auto middle = [&](float v) {
        v = characterEQ_[4].process(v);
        return sagEnabled_ ? sag(v) : v;
    };
    const auto edgeStep = [&](int s) {
        const float a = character.stepSome(s < n ? w[s] : 0.0f, SectionPipeline::busyAt(s, n, 0));
        const bool middleBusy = s - 3 >= 0 && s - 3 < n;
        const float c = tone.stepSome(middleBusy ? middle(a) : 0.0f, SectionPipeline::busyAt(s, n, 3));
        if (s - 6 >= 0 && s - 6 < n) {
            w[s - 6] = depthFilter_.process(c);
        }
    };
    const int total = n + 6;
    int s = 0;
    // Six steps fill both pipelines. A chunk of at most six frames is finished entirely in this
    // loop.
    for (; s < total && (s < 6 || s >= n); ++s) {
        edgeStep(s);
    }
    for (; s < n; ++s) {
        // Sample s is read before s-6 is written, so the pass can work in place.
        w[s - 6] = depthFilter_.process(tone.step(middle(character.step(w[s]))));
    }
    for (; s < total; ++s) {
        edgeStep(s);
    }
    character.store();
    tone.store();
}

void AmpModelDSP::renderChunk(float* buffer, int frameCount, const Targets& targets,
                              const Controls& controls) noexcept
{
    std::array<float, chunkFrames> wet;
    std::array<float, chunkFrames> clean;
    std::array<float, chunkFrames> master;
    std::copy(buffer, buffer + frameCount, wet.begin());
    std::copy(buffer, buffer + frameCount, clean.begin());
    // At full blend the clean path is not computed, and its filters keep the state they last had.
    const bool withDry = controls.blend < 1.0f;
    if (withDry) {
        oversampleAs<true>(wet.data(), clean.data(), frameCount, targets.preGain);
    } else {
        oversampleAs<false>(wet.data(), clean.data(), frameCount, targets.preGain);
    }
    for (int i = 0; i < frameCount; ++i) {
        compSmoothed_ += smoothCoef_ * (targets.comp - compSmoothed_);
        masterSmoothed_ += smoothCoef_ * (targets.masterGain - masterSmoothed_);
        // The compensation comes before `shape`, so sag reacts to the evened level and not to the
        // raw pre-gain.
        wet[i] = dcBlocker_.process(wet[i]) * compSmoothed_;
        // Kept per frame because the master gain is applied only after shaping, to the wet and
        // clean signals alike.
        master[i] = masterSmoothed_;
        if (withDry) {
            clean[i] = dryDCBlocker_.process(clean[i]);
        }
    }
    shape(wet.data(), frameCount, controls);
    if (!withDry) {
        for (int i = 0; i < frameCount; ++i) {
            buffer[i] = softCeiling(wet[i] * master[i]);
        }
        return;
    }
    for (int i = 0; i < frameCount; ++i) {
        // A blend of 0.25 mixes a quarter of the wet signal with three quarters of the clean one,
        // which has passed neither the curve nor the equalisers.
        buffer[i] = softCeiling((controls.blend * wet[i] + (1.0f - controls.blend) * clean[i]) * master[i]);
    }
}

// Renders the buffer in place. When disabled or given unusable arguments it leaves buffer and
// states untouched.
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
    // Read once, so the test and the configuration use the same model.
    const AmpModel model = currentModel;
    if (needsReconfigure_ || model != configuredModel_) {
        configure(model);
    }
    const Targets targets = computeTargets();
    // A true pre-gain is above 0, so a negative value marks the state left by `reset`. The gains
    // then start at their targets instead of gliding up from it.
    if (preGainSmoothed_ < 0.0f) {
        preGainSmoothed_ = targets.preGain;
        compSmoothed_ = targets.comp;
        masterSmoothed_ = targets.masterGain;
    }
    const Controls controls{clampParameter(bass, 0.0f, 1.0f), clampParameter(mid, 0.0f, 1.0f),
                            clampParameter(treble, 0.0f, 1.0f), clampParameter(blend, 0.0f, 1.0f)};
    // Done before filtering, because a single NaN would stay in the recursive filters' states.
    zeroNonFinite(buffer, frameCount);
    for (int start = 0; start < frameCount; start += chunkFrames) {
        renderChunk(buffer + start, std::min(chunkFrames, frameCount - start), targets, controls);
    }
    // The states are tested as well as the output, since a non-finite one would spoil the blocks
    // that follow.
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

// Clears the signal history and makes the next `process` call configure the model again.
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
    // Compensation and master need no clearing: this mark makes `process` overwrite all three
    // gains.
    preGainSmoothed_ = -1.0f;
    needsReconfigure_ = true;
}

} // namespace qv
