#pragma once

#include "QuorvalenBacking/Guitar/Biquad.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace qv {

/// The overdriven amplifier of the rendered rhythm guitar: filters, an optional gate and a
/// biased double saturation on the mid signal, the input's peak restored, then spread wide
/// with a short delay. `process` holds no state between calls.
///
/// Its stages also run block by block over a signal too long to hold twice: the peaks of the
/// whole input first, then the mid stage, whose output peak sets the level, then the spread.
/// Fed the same blocks in order, they give the samples of `process`.
namespace GuitarDrive {

/// The peaks the drive levels by: of either channel, and of their mid signal.
struct InputPeaks {
    float input = 0;
    double mid = 0;

    void add(std::span<const float> left, std::span<const float> right);
};

/// The filters, gate and saturation of the mid signal of both channels, scaled by the mid peak
/// of the whole input. [any thread]
class MidStage {
public:
    MidStage(bool heavy, double sampleRate, double midPeak);

    /// The mid signal of the frames both inputs have into `out`, which may be either input.
    void process(std::span<const float> left, std::span<const float> right, std::span<float> out);

private:
    struct Gate {
        double holdDecay, opening, closing;
        double envelope = 0, gain = 0;
    };

    bool heavy_;
    double midPeak_;
    BiquadRunning highPass_, mid_, low_, lowPass1_, lowPass2_, presence_;
    Gate gate_;
};

/// The ratio of the input's peak to the mid stage's output peak; 1 where either is 0.
double level(const InputPeaks& peaks, float outputPeak);

/// The levelled mid signal spread wide: the left mostly the signal, the right mostly the
/// signal 14 ms late. [any thread]
class Spread {
public:
    Spread(double sampleRate, double level);

    /// Both channels of the mid block, which may lie in `left`'s place.
    void process(std::span<const float> mid, std::span<float> left, std::span<float> right);

private:
    double level_;
    std::vector<float> late_;
    std::size_t frame_ = 0;
};

/// The pair as long as the shorter input, written over the inputs' own storage; both inputs
/// unchanged when that is 0. `heavy` takes the gated, harder voicing. [any thread]
std::pair<std::vector<float>, std::vector<float>> process(std::vector<float> left, std::vector<float> right,
                                                          bool heavy, double sampleRate);

} // namespace GuitarDrive

} // namespace qv
