/*
 * Renders a stereo note from two slightly detuned saws and a square an octave below, through a
 * low-pass whose cutoff falls after the attack. `sharedNote` builds the cache key from the stepped
 * values and renders from them too, so that notes sharing a key sound alike. Inside `polyNote` the
 * oscillators are read before they advance, and each channel has its own filter because its saw
 * mix differs.
 */
#include "QuorvalenBacking/Keys/PolySynth.h"

#include "Keys/SynthWaves.h"

#include <algorithm>
#include <numbers>

namespace qv {

namespace {

/// One channel's state-variable low-pass.
struct SynthFilter {
    double low = 0, band = 0;

    double step(double input, double g)
    {
        // `band` uses the `low` just updated; swapping the two lines would change the filter's
        // response and stability.
        low += g * band;
        band += g * (input - low - 1.2 * band);
        return low;
    }
};

std::optional<Stem> polyNote(int midi, int velocity, double seconds, double sampleRate)
{
    const double f = noteFrequency(midi);
    const auto length = static_cast<std::int64_t>((seconds + 0.15) * sampleRate);
    if (length < 1 || f >= sampleRate / 4) {
        return std::nullopt;
    }
    const double a = velocity / 127.0;
    SynthPhase up{0, f * 1.004051543955916 / sampleRate};
    // The offset start phase keeps the two saws from jumping together on the first sample.
    SynthPhase down{0.37, f / 1.004051543955916 / sampleRate};
    SynthPhase sub{0, f / 2 / sampleRate};
    SynthFilter leftFilter, rightFilter;
    Stem note{std::vector<float>(static_cast<std::size_t>(length)),
              std::vector<float>(static_cast<std::size_t>(length))};
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double upSaw = bandLimitedSaw(up);
        const double downSaw = bandLimitedSaw(down);
        const double square = sub.phase < 0.5 ? 0.2 : -0.2;
        up.advance();
        down.advance();
        sub.advance();
        const double envelope =
            (t < 0.005 ? t / 0.005 : 0.7 + 0.3 * std::exp(-2 * (t - 0.005))) * releaseFade(t, seconds, 0.15);
        // At full velocity and 220 Hz the cutoff starts at 600 + 5200 + 240 = 6040 Hz and settles
        // towards 240. The cap at sampleRate / 6 holds `g` to 1 at most; above about 1.13 this
        // filter would become unstable.
        const double cutoff =
            std::min(std::exp(-t / 0.18) * (600 + 5200 * a * a) + 240 * std::sqrt(f / 220), sampleRate / 6);
        const double g = 2 * std::sin(std::numbers::pi * cutoff / sampleRate);
        const double level = envelope * (0.55 + 0.45 * a) * 0.32;
        const auto index = static_cast<std::size_t>(i);
        note.left[index] =
            static_cast<float>(leftFilter.step(0.62 * upSaw + 0.38 * downSaw + square, g) * level);
        note.right[index] =
            static_cast<float>(rightFilter.step(0.38 * upSaw + 0.62 * downSaw + square, g) * level);
    }
    return note;
}

} // namespace

std::shared_ptr<const Stem> PolySynth::sharedNote(int midi, int velocity, double seconds, double sampleRate)
{
    const SteppedNote note(velocity, 8, seconds, 50);
    const std::string key = synthCacheKey(midi, note.velocityStep, note.lengthStep);
    return cache_.noteFor(key, [&] { return polyNote(midi, note.velocity, note.seconds, sampleRate); });
}

} // namespace qv
