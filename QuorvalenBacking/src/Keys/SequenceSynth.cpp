/*
 * Renders short plucked notes from a saw and a square an octave below, and adds a repeating echo
 * to finished buffers. `sharedNote` caches the mono result of `sequenceNote`, keyed and rendered
 * by the same stepped values. `stereoEcho` turns a time into a frame count and passes both
 * channels to `echo`.
 */
#include "QuorvalenBacking/Keys/SequenceSynth.h"

#include "Keys/SynthWaves.h"

#include <algorithm>
#include <numbers>

namespace qv {

namespace {

std::optional<std::vector<float>> sequenceNote(int midi, int velocity, double seconds, double sampleRate)
{
    const double f = noteFrequency(midi);
    if (!(f < sampleRate / 4)) {
        return std::nullopt;
    }
    // Holding a key past 0.7 s adds no samples: the envelope's 0.14 s decay has brought the level
    // to about 0.0016 by 0.9 s.
    const auto length = static_cast<std::int64_t>((std::min(0.7, seconds) + 0.2) * sampleRate);
    if (length <= 0) {
        return std::nullopt;
    }
    const double a = velocity / 127.0;
    SynthPhase saw{0, f / sampleRate};
    SynthPhase sub{0, f / 2 / sampleRate};
    double low = 0, band = 0;
    std::vector<float> samples(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double sawValue = bandLimitedSaw(saw);
        const double square = sub.phase < 0.5 ? 1.0 : -1.0;
        saw.advance();
        sub.advance();
        const double envelope = std::exp(-t / 0.14) * releaseFade(t, seconds, 0.2);
        // At full velocity the cutoff falls from 4100 Hz towards 500. The cap keeps `g` at 1 or
        // less; with this damping the filter turns unstable just above 1.03.
        const double cutoff =
            std::min(std::exp(-t / 0.05347826086956522) * (0.6 * a + 0.4) * 3600 + 500, sampleRate / 6);
        const double g = 2 * std::sin(std::numbers::pi * cutoff / sampleRate);
        low += g * band;
        band += g * (sawValue + 0.3736801253821157 * square - low - 1.41 * band);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(low * envelope * (0.4 * a + 0.6) * 0.34);
    }
    return samples;
}

} // namespace

std::shared_ptr<const Stem> SequenceSynth::sharedNote(int midi, int velocity, double seconds,
                                                      double sampleRate)
{
    const SteppedNote note(velocity, 8, seconds, 100);
    const std::string key = synthCacheKey(midi, note.velocityStep, note.lengthStep);
    return cache_.noteFor(
        key, [&] { return monoNote(sequenceNote(midi, note.velocity, note.seconds, sampleRate)); });
}

std::vector<float> SequenceSynth::echo(std::vector<float> buffer, std::size_t delay)
{
    if (delay == 0) {
        return buffer;
    }
    // Going forwards, `buffer[i - delay]` already holds earlier echoes, so one pass gives repeats
    // that fade. A click of 1 returns as 0.35, then 0.35 * 0.301, about 0.105.
    for (std::size_t i = delay; i < buffer.size(); ++i) {
        buffer[i] += static_cast<float>((i < 2 * delay ? 0.35 : 0.35 * 0.86) * buffer[i - delay]);
    }
    return buffer;
}

std::pair<std::vector<float>, std::vector<float>> SequenceSynth::stereoEcho(std::vector<float> left,
                                                                            std::vector<float> right,
                                                                            double seconds, double sampleRate)
{
    // The minimum is taken while the value is still signed, since a negative count would become
    // huge as `size_t`. 0.375 s at 48000 Hz gives 18000 frames.
    const auto delay =
        static_cast<std::size_t>(std::max<std::int64_t>(1, static_cast<std::int64_t>(seconds * sampleRate)));
    return {echo(std::move(left), delay), echo(std::move(right), delay)};
}

} // namespace qv
