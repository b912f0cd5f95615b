/*
 * Runs samples through a chain of first-order all-pass stages whose break frequency is swept by a
 * slow sine, then mixes the result with the input. Running keeps the filter state and the frame
 * count between calls, so consecutive blocks have to be given in order to the same object. The
 * stereo form sweeps the right channel a quarter cycle ahead of the left.
 */
#include "QuorvalenBacking/Effects/Phaser.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace qv::Phaser {

Running::Running(double sampleRate, float amount, double phase, std::size_t startFrame)
    : sampleRate_(sampleRate), amount_(amount), phase_(phase), frame_(startFrame)
{
}

void Running::process(std::span<float> samples)
{
    // Each output replaces the input it was made from, in place.
    for (float& sample : samples) {
        const double sweep =
            std::sin(static_cast<double>(frame_) * 2 * std::numbers::pi * 0.35 / sampleRate_ + phase_);
        // The exponent runs from 0 to 1, so the break frequency moves between 300 and 1600 Hz in
        // equal ratios, with about 693 Hz at mid-sweep.
        const double breakFrequency = 300 * std::pow(16.0 / 3.0, 0.5 + 0.5 * sweep);
        const double t = std::tan(std::numbers::pi * breakFrequency / sampleRate_);
        const auto a = static_cast<float>((t - 1) / (t + 1));
        const float x = sample;
        // The last output, fed back at 0.4, sharpens the notches.
        float signal = x + 0.4F * y_;
        for (float& z : stages_) {
            const float stageOut = a * signal + z;
            // The state needs this stage's input, so it is updated before signal is overwritten
            // with the output.
            z = signal - a * stageOut;
            signal = stageOut;
        }
        y_ = signal;
        // Full amount gives equal halves of wet and dry, where the notches are deepest; amount 0
        // gives the input back.
        sample = y_ * 0.5F * amount_ + x * (1 - 0.5F * amount_);
        ++frame_;
    }
}

std::vector<float> process(std::vector<float> samples, double sampleRate, float amount, double phase,
                           std::size_t startFrame)
{
    Running(sampleRate, amount, phase, startFrame).process(samples);
    return samples;
}

std::pair<std::vector<float>, std::vector<float>> stereo(std::vector<float> left, std::vector<float> right,
                                                         double sampleRate, float amount,
                                                         std::size_t startFrame)
{
    // Written as a negation so that a NaN amount also returns the channels unprocessed.
    if (!(amount > 0)) {
        return {std::move(left), std::move(right)};
    }
    return {process(std::move(left), sampleRate, amount, 0, startFrame),
            process(std::move(right), sampleRate, amount, std::numbers::pi / 2, startFrame)};
}

} // namespace qv::Phaser
