#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace qv {

/// The slow four-stage phaser that colours whole keys and guitar stems, one channel at a time;
/// no state survives a call of `process`.
namespace Phaser {

/// The phaser over one channel handed over block by block: the blocks in order give the samples
/// of one `process` over their whole, each output in the place of its input. The sweep stands
/// where it would `startFrame` frames into the song (a stem that begins partway into it).
/// [any thread]
class Running {
public:
    Running(double sampleRate, float amount, double phase, std::size_t startFrame = 0);

    void process(std::span<float> samples);

private:
    double sampleRate_;
    float amount_;
    double phase_;
    std::array<float, 4> stages_{};
    float y_ = 0;
    std::size_t frame_ = 0;
};

/// The buffer at `amount` 0…1 with the 0.35 Hz sweep offset by `phase` radians. [any thread]
std::vector<float> process(std::vector<float> samples, double sampleRate, float amount, double phase,
                           std::size_t startFrame = 0);

/// Left at phase 0 and right a quarter cycle ahead, in the channels' own storage; untouched
/// when `amount` is 0 or less. [any thread]
std::pair<std::vector<float>, std::vector<float>> stereo(std::vector<float> left, std::vector<float> right,
                                                         double sampleRate, float amount,
                                                         std::size_t startFrame = 0);

} // namespace Phaser

} // namespace qv
