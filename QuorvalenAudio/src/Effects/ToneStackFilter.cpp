/*
 * Runs a low shelf, a peak and a high shelf in series, redesigning them only when a knob has moved
 * noticeably. configure supplies the model's frequencies and the sample rate, so it has to come
 * before the first sample.
 */
#include "QuorvalenAudio/Effects/ToneStackFilter.h"

#include "QuorvalenAudio/Effects/AmpVoicing.h"

#include <cmath>

namespace qv {

void ToneStackFilter::configure(AmpModel model, float newSampleRate) noexcept
{
    const AmpVoicing voicing = ampVoicing(model);
    bassFreq = voicing.bassFreq;
    midFreq = voicing.midFreq;
    midQ = voicing.midQ;
    trebleFreq = voicing.trebleFreq;
    sampleRate = newSampleRate;
    // -1 lies far from any knob setting in 0...1, so the next follow redesigns the filters with
    // the new values.
    lastBass = -1.0f;
    lastMid = -1.0f;
    lastTreble = -1.0f;
}

void ToneStackFilter::follow(float bass, float mid, float treble) noexcept
{
    // Compares with the last designed setting, not the last one seen, so slow moves add up: steps
    // of 0.0004 trigger a redesign on the third.
    if (std::fabs(bass - lastBass) > 0.001f || std::fabs(mid - lastMid) > 0.001f
        || std::fabs(treble - lastTreble) > 0.001f) {
        design(bass, mid, treble);
    }
}

float ToneStackFilter::process(float x, float bass, float mid, float treble) noexcept
{
    follow(bass, mid, treble);
    return trebleFilter.process(midFilter.process(bassFilter.process(x)));
}

void ToneStackFilter::design(float bass, float mid, float treble) noexcept
{
    bassFilter.setLowShelf(bassFreq, (bass - 0.5f) * range, sampleRate);
    midFilter.setPeak(midFreq, midQ, (mid - 0.5f) * range, sampleRate);
    trebleFilter.setHighShelf(trebleFreq, (treble - 0.5f) * range, sampleRate);
    lastBass = bass;
    lastMid = mid;
    lastTreble = treble;
}

void ToneStackFilter::reset() noexcept
{
    bassFilter.reset();
    midFilter.reset();
    trebleFilter.reset();
    lastBass = -1.0f;
    lastMid = -1.0f;
    lastTreble = -1.0f;
}

bool ToneStackFilter::stateIsFinite() const noexcept
{
    return bassFilter.stateIsFinite() && midFilter.stateIsFinite() && trebleFilter.stateIsFinite();
}

} // namespace qv
