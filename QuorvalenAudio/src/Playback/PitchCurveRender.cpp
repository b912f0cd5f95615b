/*
 * Resamples a mono buffer by linear interpolation, at a read speed that a callback gives for each
 * output frame, then applies the velocity and a linear fade-out. The vibrato version only supplies
 * such a callback, so both share the same stopping and fading rules.
 */
#include "QuorvalenAudio/Playback/PitchCurveRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

std::vector<float> PitchCurveRender::render(const float* samples, std::size_t count, double sampleRate,
                                            double total, double release, float velocity,
                                            const std::function<double(std::size_t)>& step)
{
    const auto wanted = static_cast<std::size_t>(std::max(std::floor(total * sampleRate), 1.0));
    std::vector<float> out;
    out.reserve(wanted);
    double position = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        const auto k = static_cast<std::size_t>(std::floor(position));
        // Interpolation reads sample k + 1, so the output ends early when the source runs out; a
        // source of 0 or 1 samples gives an empty result.
        if (k + 1 >= count)
            break;
        const double fraction = position - static_cast<double>(k);
        out.push_back(static_cast<float>(samples[k] + (samples[k + 1] - samples[k]) * fraction));
        position += step(i);
    }
    const std::size_t made = out.size();
    const auto releaseFrames = static_cast<std::size_t>(std::floor(sampleRate * release));
    // Measured back from the frames really made, so a source that ran out early still fades. With
    // 10 frames made and a fade of 4, frame 6 has the full gain and frame 9 a quarter of it.
    const std::size_t fade = std::max<std::size_t>(std::min(made, releaseFrames), 1);
    for (std::size_t j = 0; j < made; ++j) {
        const float gain =
            j + fade < made ? velocity : velocity * static_cast<float>(made - j) / static_cast<float>(fade);
        out[j] *= gain;
    }
    return out;
}

std::vector<float> VibratoRender::render(const float* samples, std::size_t count, double sampleRate,
                                         double rate, double total, double release, float velocity)
{
    constexpr double onset = 0.08;
    constexpr double deepening = 0.15;
    constexpr double depthCents = 25;
    constexpr double frequency = 5.5;
    return PitchCurveRender::render(samples, count, sampleRate, total, release, velocity, [&](std::size_t i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double depth = t < onset ? 0.0 : depthCents * std::min((t - onset) / deepening, 1.0);
        // The phase starts at the onset, so the sine leaves from 0 and the pitch doesn't jump.
        const double lfo = std::sin(2 * std::numbers::pi * frequency * std::max(t - onset, 0.0));
        return rate * std::pow(2.0, depth * lfo / 1200.0);
    });
}

} // namespace qv
