#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace qv {

// Reads a recording along a varying pitch: output frame i takes the linear interpolation
// of the samples around a read position that advances by `step(i)` per frame. Rendering
// stops at `total` seconds or where the recording runs out; the last `release` seconds
// fade to silence and everything is scaled by `velocity`. [any thread]
namespace PitchCurveRender {

std::vector<float> render(const float* samples, std::size_t count, double sampleRate, double total,
                          double release, float velocity,
                          const std::function<double(std::size_t frame)>& step);

} // namespace PitchCurveRender

// A finger vibrato: none for the first 80 ms, then deepening to ±25 cents over 150 ms, at
// 5.5 Hz, around the playback rate `rate`. [any thread]
namespace VibratoRender {

std::vector<float> render(const float* samples, std::size_t count, double sampleRate, double rate,
                          double total, double release, float velocity);

} // namespace VibratoRender

} // namespace qv
