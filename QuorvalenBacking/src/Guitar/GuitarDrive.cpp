/*
 * Runs a stereo guitar through a mono distortion and opens the result back out to stereo. The
 * input peaks come first, since the mid stage divides by the mid peak; its filtered and saturated
 * output is then measured, and the ratio of input peak to output peak sets the gain of the spread.
 * Filters, gate and delay ring keep their state between calls, so the blocks of one signal must
 * reach the same objects in order.
 */
#include "QuorvalenBacking/Guitar/GuitarDrive.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarDrive {

namespace {

/// The numbers of one voicing.
struct DriveVoicing {
    double highPass;
    double mid, midA;
    bool gate;
    double drive, outputGain;
    double low, lowA;
    double lowPass;
    bool presence;
};

constexpr DriveVoicing normalVoicing{75,  750, 1.1885022274370185, false, 14,
                                     3.5, 170, 1.5848931924611136, 3400,  false};
constexpr DriveVoicing heavyVoicing{100, 900, 1.0901844923851276, true, 30,
                                    4.0, 120, 1.4125375446227544, 5000, true};
constexpr double gateThreshold = 0.0031622776601683794;

double saturate(double v, const DriveVoicing& voicing)
{
    // The subtracted constants are tanh(0.2) and tanh(0.35), the curve's value at each bias, so v
    // = 0 gives 0. Changing a bias without its constant would put a DC offset on silence.
    return std::tanh((std::tanh(v * voicing.drive + 0.2) - 0.197375320224904) * voicing.outputGain + 0.35)
           - 0.3363755443363322;
}

float peakOf(std::span<const float> samples)
{
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

} // namespace

void InputPeaks::add(std::span<const float> left, std::span<const float> right)
{
    const std::size_t n = std::min(left.size(), right.size());
    input = std::max({input, peakOf(left.first(n)), peakOf(right.first(n))});
    for (std::size_t i = 0; i < n; ++i) {
        // Opposite channels cancel here: 0.8 and -0.8 give an input peak of 0.8 but a mid of 0.
        mid = std::max(mid, std::abs(static_cast<double>(left[i]) + right[i]) * 0.5);
    }
}

// The heavy voicing's gate closes over 20 ms once the input stays quiet past a 10 ms hold.
MidStage::MidStage(bool heavy, double sampleRate, double midPeak) : heavy_(heavy), midPeak_(midPeak)
{
    const DriveVoicing& voicing = heavy ? heavyVoicing : normalVoicing;
    highPass_.filter = Biquad::highPass(voicing.highPass, sampleRate, 1.414);
    mid_.filter = Biquad::peak(voicing.mid, sampleRate, voicing.midA, 1.6);
    low_.filter = Biquad::peak(voicing.low, sampleRate, voicing.lowA, 1.6);
    lowPass1_.filter = Biquad::lowPass(voicing.lowPass, sampleRate, 1.414);
    lowPass2_.filter = lowPass1_.filter;
    presence_.filter = Biquad::peak(2800, sampleRate, 1.2589254117941673, 1.8);
    gate_ = {std::exp(-1 / (0.01 * sampleRate)), std::exp(-1 / (0.001 * sampleRate)),
             std::exp(-1 / (0.02 * sampleRate))};
}

void MidStage::process(std::span<const float> left, std::span<const float> right, std::span<float> out)
{
    const DriveVoicing& voicing = heavy_ ? heavyVoicing : normalVoicing;
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        double x = (static_cast<double>(left[i]) + right[i]) * 0.5;
        if (midPeak_ > 0) {
            x *= 1 / midPeak_;
        }
        double v = mid_.step(highPass_.step(x));
        if (voicing.gate) {
            // The envelope jumps up with the unfiltered mid and falls by a factor of e every 10
            // ms, so after a peak of 1 it needs about 58 ms to reach the threshold.
            gate_.envelope = std::max(std::abs(x), gate_.envelope * gate_.holdDecay);
            const double target = gate_.envelope > gateThreshold ? 1 : 0;
            gate_.gain =
                target + (gate_.gain < target ? gate_.opening : gate_.closing) * (gate_.gain - target);
            // Gating ahead of the saturation keeps the drive from lifting quiet noise.
            v *= gate_.gain;
        }
        double result = lowPass2_.step(lowPass1_.step(low_.step(saturate(v, voicing))));
        if (voicing.presence) {
            result = presence_.step(result);
        }
        // Both inputs of frame i are read before this write, so out may be the same buffer as
        // left.
        out[i] = static_cast<float>(result);
    }
}

double level(const InputPeaks& peaks, float outputPeak)
{
    const double inputPeak = peaks.input;
    const double output = outputPeak;
    // Silence on either side gives 1, which avoids a division by zero.
    return inputPeak > 0 && output > 0 ? inputPeak / output : 1;
}

Spread::Spread(double sampleRate, double level)
    : level_(level), late_(static_cast<std::size_t>(0.014 * sampleRate))
{
}

void Spread::process(std::span<const float> mid, std::span<float> left, std::span<float> right)
{
    // The last frames of the mid signal wait in a ring as long as the delay.
    for (std::size_t i = 0; i < mid.size(); ++i, ++frame_) {
        const float y = mid[i];
        const double dry = y * level_;
        double late = dry;
        if (!late_.empty()) {
            float& waiting = late_[frame_ % late_.size()];
            // The slot still holds the frame from one ring length ago, 617 frames at 44100 Hz.
            // During the first lap nothing has been stored yet, so the late signal is 0.
            late = frame_ >= late_.size() ? waiting * level_ : 0.0;
            waiting = y;
        }
        // The two gains sum to 1.1, so a channel can pass the levelled mid peak by a tenth when
        // dry and late coincide.
        left[i] = static_cast<float>(0.85 * dry + 0.25 * late);
        right[i] = static_cast<float>(0.25 * dry + 0.85 * late);
    }
}

std::pair<std::vector<float>, std::vector<float>> process(std::vector<float> left, std::vector<float> right,
                                                          bool heavy, double sampleRate)
{
    const std::size_t n = std::min(left.size(), right.size());
    if (n == 0) {
        return {std::move(left), std::move(right)};
    }
    left.resize(n);
    right.resize(n);
    InputPeaks peaks;
    peaks.add(left, right);
    // The mid signal takes the left channel's place, and the spread is made from it there.
    MidStage(heavy, sampleRate, peaks.mid).process(left, right, left);
    Spread(sampleRate, level(peaks, peakOf(left))).process(left, left, right);
    return {std::move(left), std::move(right)};
}

} // namespace qv::GuitarDrive
