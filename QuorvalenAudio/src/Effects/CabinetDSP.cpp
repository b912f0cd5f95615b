/*
 * Imitates a speaker cabinet with seven filter sections in series, tuned from a table row per
 * cabinet type. process() retunes them through configure() only when the type or sample rate
 * differs from the last one used, then filters the buffer in place. Direct input bypasses
 * everything. A bad sample or filter state ends in reset(), which also forces the next call to
 * retune.
 */
#include "QuorvalenAudio/Effects/CabinetDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "SectionPipeline.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace qv {
namespace {

struct Shelf {
    float frequency;
    float gainDB;
};
struct Peak {
    float frequency;
    float q;
    float gainDB;
};
// Frequencies are in Hz and gains in dB. The first five members follow the order of the signal
// path; the last two are corner frequencies that share speakerQ.
struct CabinetVoicing {
    Shelf lowShelf;
    Peak resonance;
    Peak lowMid;
    Peak highMid;
    Shelf highShelf;
    float highpass;
    float lowpass;
};

// One row per cabinet in the order of `CabType`, direct input excepted.
constexpr std::array<CabinetVoicing, 4> cabinetVoicings{{
    {{80, 4}, {90, 2.5f, 3}, {250, 1, 2}, {1500, 1.2f, 4}, {5000, -4}, 50, 5000},
    {{50, 7}, {60, 3, 5}, {200, 0.9f, 3}, {800, 1, -3}, {2500, -10}, 35, 3000},
    {{45, 6}, {80, 2, 4}, {250, 1, 3}, {1800, 1.3f, 5}, {4000, -5}, 35, 3500},
    {{100, 2}, {110, 2, 2}, {300, 1, 1}, {2500, 1, 5}, {5500, -3}, 70, 6500},
}};

// Just under 1/√2, so neither corner has a resonant bump.
constexpr float speakerQ = 0.7f;

} // namespace

void CabinetDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) noexcept {}

void CabinetDSP::configure(CabType type, float sampleRate) noexcept
{
    // Direct input has no table row, so it must leave before the lookup.
    if (type == CabType::di) {
        return;
    }
    const CabinetVoicing& v = cabinetVoicings[static_cast<std::size_t>(type)];
    lowShelf_.setLowShelf(v.lowShelf.frequency, v.lowShelf.gainDB, sampleRate);
    resonancePeak_.setPeak(v.resonance.frequency, v.resonance.q, v.resonance.gainDB, sampleRate);
    lowMidPeak_.setPeak(v.lowMid.frequency, v.lowMid.q, v.lowMid.gainDB, sampleRate);
    highMidPeak_.setPeak(v.highMid.frequency, v.highMid.q, v.highMid.gainDB, sampleRate);
    highShelf_.setHighShelf(v.highShelf.frequency, v.highShelf.gainDB, sampleRate);
    speakerHighpass_.setHighPass(v.highpass, speakerQ, sampleRate);
    speakerLowpass_.setLowPass(v.lowpass, speakerQ, sampleRate);
}

void CabinetDSP::process(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (!isEnabled) {
        return;
    }
    // One copy serves the bypass test, the comparison and configure(), so all three agree on the
    // type.
    const CabType type = currentType;
    if (type == CabType::di) {
        return;
    }
    // The negated comparison also rejects a NaN sample rate, for which a plain <= 0 test would be
    // false.
    if (buffer == nullptr || frameCount <= 0 || !(sampleRate > 0.0f) || !std::isfinite(sampleRate)) {
        return;
    }
    if (lastType_ != type || sampleRate != lastSampleRate_) {
        lastType_ = type;
        lastSampleRate_ = sampleRate;
        configure(type, sampleRate);
    }
    zeroNonFinite(buffer, frameCount);
    // The first four sections run as a pipeline, the last three one sample at a time behind it: at
    // step s the pipeline takes sample s and finishes sample s-3.
    SectionPipeline front({&lowShelf_, &resonancePeak_, &lowMidPeak_, &highMidPeak_});
    // Called only with finished samples, so the pipeline's start-up values never enter the memory
    // of these three filters.
    const auto back = [&](float x) {
        return speakerLowpass_.process(speakerHighpass_.process(highShelf_.process(x)));
    };
    int s = 0;
    // Fills the pipeline; its results are dropped because no sample has passed all four sections
    // yet.
    for (; s < 3 && s < frameCount; ++s) {
        front.stepSome(buffer[s], SectionPipeline::busyAt(s, frameCount, 0));
    }
    for (; s < frameCount; ++s) {
        // Output lands three places behind the input, so unread samples are never overwritten.
        buffer[s - 3] = back(front.step(buffer[s]));
    }
    // Feeds zeros to push out the last three samples. With frameCount 2, filling covers s = 0 and
    // 1 and this loop runs s = 2 to 4; the test below skips s = 2, which would write to index -1,
    // and steps 3 and 4 fill buffer[0] and buffer[1].
    for (; s < frameCount + 3; ++s) {
        const float x = front.stepSome(0.0f, SectionPipeline::busyAt(s, frameCount, 0));
        if (s >= 3) {
            buffer[s - 3] = back(x);
        }
    }
    front.store();
    // The buffer is cleaned first in either case; the state test catches a filter that went bad
    // without showing it in the output.
    if (zeroNonFinite(buffer, frameCount) || !stateIsFinite()) {
        reset();
    }
}

bool CabinetDSP::stateIsFinite() const noexcept
{
    return lowShelf_.stateIsFinite() && resonancePeak_.stateIsFinite() && lowMidPeak_.stateIsFinite()
           && highMidPeak_.stateIsFinite() && highShelf_.stateIsFinite() && speakerHighpass_.stateIsFinite()
           && speakerLowpass_.stateIsFinite();
}

void CabinetDSP::reset() noexcept
{
    lowShelf_.reset();
    lowMidPeak_.reset();
    highMidPeak_.reset();
    highShelf_.reset();
    resonancePeak_.reset();
    speakerHighpass_.reset();
    speakerLowpass_.reset();
    lastType_.reset();
    // process() accepts only rates above zero, so 0 can never match and the coefficients are
    // computed again.
    lastSampleRate_ = 0.0f;
}

} // namespace qv
