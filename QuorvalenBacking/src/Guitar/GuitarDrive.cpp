#include "QuorvalenBacking/Guitar/GuitarDrive.h"

#include "QuorvalenBacking/Guitar/Biquad.h"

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

/// The heavy voicing's gate: closes over 20 ms once the input stays quiet past a 10 ms hold.
struct DriveGate {
    double holdDecay, opening, closing;
    double envelope = 0, gain = 0;

    DriveGate(double sampleRate)
        : holdDecay(std::exp(-1 / (0.01 * sampleRate))), opening(std::exp(-1 / (0.001 * sampleRate))),
          closing(std::exp(-1 / (0.02 * sampleRate)))
    {
    }

    double step(double input)
    {
        envelope = std::max(std::abs(input), envelope * holdDecay);
        const double target = envelope > gateThreshold ? 1 : 0;
        gain = target + (gain < target ? opening : closing) * (gain - target);
        return gain;
    }
};

double saturate(double v, const DriveVoicing& voicing)
{
    return std::tanh((std::tanh(v * voicing.drive + 0.2) - 0.197375320224904) * voicing.outputGain + 0.35)
           - 0.3363755443363322;
}

// The driven mid signal of the first `n` frames, written over `left` (each frame is read before
// it is replaced).
void driveMidInto(std::vector<float>& left, const std::vector<float>& right, std::size_t n,
                  const DriveVoicing& voicing, double sampleRate)
{
    double midPeak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        midPeak = std::max(midPeak, std::abs(static_cast<double>(left[i]) + right[i]) * 0.5);
    }
    BiquadRunning highPass{Biquad::highPass(voicing.highPass, sampleRate, 1.414)};
    BiquadRunning mid{Biquad::peak(voicing.mid, sampleRate, voicing.midA, 1.6)};
    BiquadRunning low{Biquad::peak(voicing.low, sampleRate, voicing.lowA, 1.6)};
    BiquadRunning lowPass1{Biquad::lowPass(voicing.lowPass, sampleRate, 1.414)};
    BiquadRunning lowPass2{lowPass1.filter};
    BiquadRunning presence{Biquad::peak(2800, sampleRate, 1.2589254117941673, 1.8)};
    DriveGate gate(sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        double x = (static_cast<double>(left[i]) + right[i]) * 0.5;
        if (midPeak > 0) {
            x *= 1 / midPeak;
        }
        double v = mid.step(highPass.step(x));
        if (voicing.gate) {
            v *= gate.step(x);
        }
        double out = lowPass2.step(lowPass1.step(low.step(saturate(v, voicing))));
        if (voicing.presence) {
            out = presence.step(out);
        }
        left[i] = static_cast<float>(out);
    }
}

float peakOf(const std::vector<float>& samples, std::size_t n)
{
    float peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

} // namespace

std::pair<std::vector<float>, std::vector<float>> process(std::vector<float> left, std::vector<float> right,
                                                          bool heavy, double sampleRate)
{
    const std::size_t n = std::min(left.size(), right.size());
    if (n == 0) {
        return {std::move(left), std::move(right)};
    }
    left.resize(n);
    right.resize(n);
    const double inputPeak = std::max(peakOf(left, n), peakOf(right, n));
    // The mid signal takes the left channel's place; the spread is then written back to front,
    // so that the delayed read of frame i - delay still finds the mid signal there.
    std::vector<float>& y = left;
    driveMidInto(y, right, n, heavy ? heavyVoicing : normalVoicing, sampleRate);
    const double outputPeak = peakOf(y, n);
    const double level = inputPeak > 0 && outputPeak > 0 ? inputPeak / outputPeak : 1;
    const auto delay = static_cast<std::size_t>(0.014 * sampleRate);
    for (std::size_t i = n; i-- > 0;) {
        const double dry = y[i] * level;
        const double late = i >= delay ? y[i - delay] * level : 0.0;
        left[i] = static_cast<float>(0.85 * dry + 0.25 * late);
        right[i] = static_cast<float>(0.25 * dry + 0.85 * late);
    }
    return {std::move(left), std::move(right)};
}

} // namespace qv::GuitarDrive
