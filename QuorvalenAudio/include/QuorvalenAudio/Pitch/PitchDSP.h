#pragma once

#include <optional>
#include <span>

namespace qv::PitchDSP {

// One estimate: the frequency of the best-matching period and how periodic the block is
// there (the normalised square difference at that lag, at most 1).
struct Result {
    double frequency = 0;
    float clarity = 0;
    int lag = 0; // the best whole lag, in samples
    // The best match at a half or a third of that lag (0 when none): how well the block also
    // repeats an octave or a twelfth higher, and which of the two it is (2 or 3, 0 for none).
    float shorterClarity = 0;
    int shorterDivisor = 0;
};

// The pitch of one block of mono samples, searched directly in the time domain with the
// normalised square difference n(t) = 2 r(t) / m(t) over the whole lags between
// sampleRate / maximumFrequency and sampleRate / minimumFrequency (and at most half the
// block). The slope falling from lag 0 is left out; of the other lags strictly above the
// threshold, the highest point of the first stretch of lags above 0.9 of the highest value is
// the period (a multiple of the period can fit whole lags better than
// the period itself); its frequency is refined by a parabola through n at the lag and its
// two neighbours, since whole lags alone are up to 14 cents apart near 400 Hz. Nothing when
// no lag passes, and when a maximum above the sample rate lets lag 0 (a perfect match of the
// block with itself) into the range. Stateless and allocation-free. [any thread]
std::optional<Result> estimate(std::span<const float> samples, double sampleRate, double minimumFrequency,
                               double maximumFrequency, float clarityThreshold);

} // namespace qv::PitchDSP
