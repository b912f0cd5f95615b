/*
 * Renders electric-piano notes and applies a stereo tremolo to a finished stem. `sharedNote` gives
 * the cache a mono note from `rhodesNote`, which saturates two decaying sines and adds a short,
 * higher bell tone. `tremolo` is separate and works on the buffers it is given.
 */
#include "QuorvalenBacking/Keys/RhodesSynth.h"

#include "Keys/SynthWaves.h"

#include <algorithm>
#include <numbers>

namespace qv {

namespace {

std::optional<std::vector<float>> rhodesNote(int midi, int velocity, double seconds, double sampleRate)
{
    const double f = noteFrequency(midi);
    // The bell at 7.1 times the note is the highest sine generated, so it must stay below half the
    // sample rate: at 48000 Hz, note 104 passes and 105 gets no sound.
    if (!(sampleRate * 0.5 > 7.1 * f)) {
        return std::nullopt;
    }
    const auto length = static_cast<std::int64_t>((0.12 + seconds) * sampleRate);
    if (length <= 0) {
        return std::nullopt;
    }
    const double a = velocity / 127.0;
    // Higher notes die away sooner: 3.2 s at note 48, then 0.06 s less per semitone until the
    // floor of 0.9 s from note 87 on.
    const double tau = std::max(0.9, 3.2 - 0.06 * (midi - 48));
    const double drive = 2.6 * a * a + 0.6;
    const double w = 2 * std::numbers::pi * f / sampleRate;
    std::vector<float> samples(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) {
        const auto at = static_cast<double>(i);
        const double t = at / sampleRate;
        const double tone =
            std::sin(w * at) * std::exp(-t / tau) + 0.18 * std::sin(2 * w * at) * std::exp(-t / (0.35 * tau));
        const double bell = (0.3 * a + 0.12) * std::sin(7.1 * w * at) * std::exp(-t / 0.04);
        const double envelope = (t < 0.0015 ? t / 0.0015 : 1.0) * releaseFade(t, seconds, 0.12);
        // Dividing by tanh(drive) keeps a tone of 1 at 1, so harder playing adds harmonics more
        // than loudness. `drive` is at least 0.6, so the divisor is not zero.
        samples[static_cast<std::size_t>(i)] = static_cast<float>(
            (std::tanh(drive * tone) / std::tanh(drive) + bell) * envelope * (0.55 * a + 0.45) * 0.3);
    }
    return samples;
}

} // namespace

std::shared_ptr<const Stem> RhodesSynth::sharedNote(int midi, int velocity, double seconds, double sampleRate)
{
    const SteppedNote note(velocity, 8, seconds, 50);
    const std::string key = synthCacheKey(midi, note.velocityStep, note.lengthStep);
    return cache_.noteFor(
        key, [&] { return monoNote(rhodesNote(midi, note.velocity, note.seconds, sampleRate)); });
}

std::pair<std::vector<float>, std::vector<float>> RhodesSynth::tremolo(std::vector<float> left,
                                                                       std::vector<float> right,
                                                                       double sampleRate,
                                                                       std::size_t startFrame)
{
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Counting from `startFrame` keeps the sway in step with the song. The gains move between
        // 0.65 and 1 in opposite directions and add up to 1.65.
        const double m =
            0.5 * std::sin(static_cast<double>(startFrame + i) * 2 * std::numbers::pi * 4.5 / sampleRate);
        left[i] = static_cast<float>(left[i] * (1 - (0.5 + m) * 0.35));
        right[i] = static_cast<float>(right[i] * (1 - (0.5 - m) * 0.35));
    }
    return {std::move(left), std::move(right)};
}

} // namespace qv
