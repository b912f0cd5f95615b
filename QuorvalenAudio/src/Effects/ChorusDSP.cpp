/*
 * Mixes the input with one to three copies of itself, each read from its own delay line at a
 * slowly moving distance. For each sample, render() reads the active voices, averages them, writes
 * the input plus feedback into the lines and blends the result. Phases, lines and the smoothing
 * state persist between blocks until reset().
 */
#include "QuorvalenAudio/Effects/ChorusDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr std::array<float, 3> phaseOffsets{0.0f, 0.3f, 0.6f};
// Counted in cycles, while phaseOffsets is added after the 2π scaling and so is in radians.
constexpr std::array<float, 3> initialPhases{0.0f, 0.33f, 0.66f};

} // namespace

ChorusDSP::ChorusDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void ChorusDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    // The longest delay is 25 ms: 4800 samples cover 96 kHz.
    for (DelayLine& line : lines_) {
        line.allocateFor(0.0255f, sampleRate, 4800);
    }
    reset();
}

void ChorusDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float step = clampParameter(rate, 0.1f, 5.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const int voiceCount = clampCount(voices, 1, 3);
    const float minimumDelay = 0.005f * sampleRate;
    const float span = 0.025f * sampleRate - 0.005f * sampleRate;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        float wet = 0.0f;
        for (std::size_t v = 0; v < lines_.size(); ++v) {
            // Silent voices keep moving too, so the spacing between phases survives a change of
            // voice count.
            lfoPhases_[v] = wrapPhase(lfoPhases_[v] + step);
            if (static_cast<int>(v) < voiceCount) {
                const float l = std::sin(6.283185f * lfoPhases_[v] + phaseOffsets[v]);
                // Full depth sweeps 5 to 25 ms, or 240 to 1200 samples at 48 kHz; zero depth rests
                // at 15 ms.
                const float delay = (l * d + 1.0f) * span * 0.5f + minimumDelay;
                wet += lines_[v].readBehind(delay);
            }
        }
        // The clamp keeps the count at one or more, so this cannot divide by zero.
        wet /= static_cast<float>(voiceCount);
        for (DelayLine& line : lines_) {
            // Lines of silent voices are fed as well, so a voice switched on later finds recent
            // signal.
            line.push(x + fb * wet * 0.7f);
        }
        lpState_ = lpState_ + (wet - lpState_) * 0.3f;
        buffer[i] = (0.3f * lpState_ + 0.7f * wet) * m + x * (1.0f - m);
    }
}

bool ChorusDSP::stateIsFinite() const noexcept
{
    return allFinite({lfoPhases_[0], lfoPhases_[1], lfoPhases_[2], lpState_});
}

void ChorusDSP::reset() noexcept
{
    for (DelayLine& line : lines_) {
        line.clear();
    }
    lfoPhases_ = initialPhases;
    lpState_ = 0.0f;
}

} // namespace qv
