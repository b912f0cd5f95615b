/*
 * Colours rendered guitar audio: each channel passes through filters placed around a fuzz stage,
 * then drive, compression and a slapback echo, and is finally scaled back towards its input peak.
 * A stage whose setting is zero is skipped. Fuzz, drive and compression work relative to a peak,
 * so that peak is measured right before each of them. process handles a stereo pair and adds
 * phaser and chorus last, after the level has been matched.
 */
#include "QuorvalenBacking/Guitar/GuitarTone.h"

#include "QuorvalenBacking/Guitar/Biquad.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"

#include "Guitar/ToneStereoEffects.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

float tonePeak(const std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Boosts, then clips unevenly: the positive side stops at 1 but the negative side at -0.7, which
// makes the wave lopsided. With fuzz 0.85 the boost is 38, so a sample at +p comes out at p again,
// while one at -p comes out at -0.745p.
void applyFuzz(std::vector<float>& samples, double amount, float p)
{
    // Written as a negation so that a NaN peak also returns here, before the divisions by p.
    if (!(p > 0)) {
        return;
    }
    const auto fuzz = static_cast<float>(amount);
    const float k = fuzz * 40 + 4;
    for (float& x : samples) {
        float v = (x / p) * k;
        v = v > 0 ? std::min(v, 1.0F) : std::max(v, -0.7F);
        x = (v * fuzz + x * (1 - fuzz) / p) * p;
    }
}

void applyDrive(std::vector<float>& samples, double drive, double p)
{
    if (!(p > 0)) {
        return;
    }
    const double g = drive * 6 + 1;
    // Dividing by tanh(g) maps a sample at the peak back onto the peak, whatever the drive.
    const double n = std::tanh(g);
    for (float& x : samples) {
        const double u = x / p;
        x = static_cast<float>((std::tanh(u * g) * drive / n + (1 - drive) * u) * p);
    }
}

// Above the threshold the gain is (envelope / threshold)^exponent, worked out as
// 2^(exponent × (log2 envelope − log2 threshold)) in single precision: the samples are
// floats, and the two short functions cost a fraction of a double-precision pow.
void applyCompressor(std::vector<float>& samples, double compress, double sampleRate, double peak)
{
    const double threshold = peak * 0.2;
    const double attack = 1 - std::exp(-1 / (0.004 * sampleRate));
    const double release = 1 - std::exp(-1 / (0.12 * sampleRate));
    // The compression ratio is 4 × compress + 1. At compress 0.25 the ratio is 2 and the exponent
    // -0.5, so an envelope at four times the threshold gets a gain of 0.5.
    const auto exponent = static_cast<float>(1 / (compress * 4 + 1) - 1);
    const float thresholdOctaves = std::log2(static_cast<float>(threshold));
    double envelope = 0;
    for (float& x : samples) {
        const double level = std::abs(x);
        // The follower rises with a 4 ms time constant and falls with a 120 ms one, so the gain
        // drops quickly on a pluck and recovers slowly.
        envelope += (level - envelope) * (level > envelope ? attack : release);
        if (envelope > threshold) {
            x *= std::exp2(exponent * (std::log2(static_cast<float>(envelope)) - thresholdOctaves));
        }
    }
}

void applySlapback(std::vector<float>& samples, const GuitarTone::Slapback& slapback, double sampleRate)
{
    const auto delay = static_cast<std::size_t>(sampleRate * slapback.seconds);
    if (delay == 0) {
        return;
    }
    // Runs backwards so that samples[i - delay] is still dry when read. Going forwards would feed
    // echoes into later echoes. The buffer isn't lengthened, so an echo past its end is lost.
    for (std::size_t i = samples.size(); i-- > delay;) {
        samples[i] += samples[i - delay] * slapback.mix;
    }
}

} // namespace

std::vector<float> GuitarTone::processChannel(std::vector<float> samples, double sampleRate) const
{
    return processChannel(std::move(samples), sampleRate, PeakTaker{});
}

std::vector<float> GuitarTone::processChannel(std::vector<float> samples, double sampleRate,
                                              const PeakTaker& peaks) const
{
    const float ownPeak = tonePeak(samples);
    if (samples.empty() || ownPeak == 0) {
        return samples;
    }
    const float inputPeak = peaks.take("input", ownPeak);
    // Filters that follow one another run in one sweep; the fuzz, which needs the peak of the
    // filtered signal, ends a sweep.
    std::vector<Biquad> filters;
    if (lowCut > 0) {
        const Biquad highPass = Biquad::highPass(lowCut, sampleRate, 1.414);
        // The same section twice squares the magnitude response, doubling the cut in decibels.
        filters.insert(filters.end(), {highPass, highPass});
    }
    if (body.gain != 0) {
        filters.push_back(Biquad::peak(body.frequency, sampleRate, std::pow(10.0, body.gain / 40), 1.6));
    }
    if (presence.gain != 0) {
        filters.push_back(
            Biquad::peak(presence.frequency, sampleRate, std::pow(10.0, presence.gain / 40), 2));
    }
    if (fuzz > 0) {
        Biquad::applyInSeries(samples, filters);
        // These filters have already run; left in the list, they would be applied again after the
        // fuzz.
        filters.clear();
        applyFuzz(samples, fuzz, peaks.take("fuzz", tonePeak(samples)));
    }
    if (highCut > 0) {
        const Biquad lowPass = Biquad::lowPass(highCut, sampleRate, 1.414);
        filters.insert(filters.end(), {lowPass, lowPass});
    }
    Biquad::applyInSeries(samples, filters);
    if (drive > 0) {
        applyDrive(samples, drive, peaks.take("drive", static_cast<double>(tonePeak(samples))));
    }
    if (compress > 0) {
        applyCompressor(samples, compress, sampleRate,
                        peaks.take("compressor", static_cast<double>(tonePeak(samples))));
    }
    if (slapback.mix > 0) {
        applySlapback(samples, slapback, sampleRate);
    }
    const float q = peaks.take("output", tonePeak(samples));
    if (q > 0) {
        for (float& x : samples) {
            x *= inputPeak / q;
        }
    }
    return samples;
}

std::pair<std::vector<float>, std::vector<float>>
GuitarTone::process(std::vector<float> left, std::vector<float> right, double sampleRate) const
{
    if (*this == neutral()) {
        return {std::move(left), std::move(right)};
    }
    // A bus of mono notes has equal channels: one pass serves both, into the right's own storage.
    const bool mono = left == right;
    std::vector<float> outLeft = processChannel(std::move(left), sampleRate);
    std::vector<float> outRight = mono ? std::move(right) : processChannel(std::move(right), sampleRate);
    if (mono) {
        outRight.assign(outLeft.begin(), outLeft.end());
    }
    applyStereoEffects(outLeft, outRight, sampleRate);
    return {std::move(outLeft), std::move(outRight)};
}

void GuitarTone::applyStereoEffects(std::vector<float>& left, std::vector<float>& right,
                                    double sampleRate) const
{
    ToneStereoEffects(*this, sampleRate).process(left, right);
}

} // namespace qv
