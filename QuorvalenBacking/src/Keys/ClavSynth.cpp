/*
 * Renders plucked-string notes with a noise-filled delay line that is filtered on each pass, and
 * keeps the finished notes in a cache. A request is reduced to a stepped text key, which selects
 * the cache entry and also seeds the noise, so a given key and noiseSeed produce the same sound
 * again.
 */
#include "QuorvalenBacking/Keys/ClavSynth.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// The 32-bit linear congruential noise: values in [-1, 1).
struct ClavNoise {
    std::uint32_t state;

    double next()
    {
        state = state * 1664525U + 1013904223U;
        return static_cast<double>(static_cast<std::int32_t>(state)) / 2147483647.0;
    }
};

/// The string's delay line after the pluck: low-passed noise, brighter when louder, combed so
/// that the pluck sits at an eighth of the string.
std::vector<double> pluckedString(std::size_t length, double weight, ClavNoise& noise)
{
    std::vector<double> excitation(length);
    double smoothed = 0;
    for (double& value : excitation) {
        // The weight sets how fast the filter follows the noise, from 0.25 at velocity 0 to 0.95
        // at 127, which makes loud notes brighter.
        smoothed += (noise.next() - smoothed) * (0.7 * weight + 0.25);
        value = smoothed;
    }
    const std::size_t comb = length <= 8 ? 1 : length / 8;
    std::vector<double> line(length);
    for (std::size_t i = 0; i < length; ++i) {
        line[i] = i >= comb ? excitation[i] - excitation[i - comb] : excitation[i];
    }
    return line;
}

} // namespace

// Velocities are grouped by eights and lengths by fiftieths of a second: velocity 100 for 0.5 s at
// note 60 gives "60|12|25".
std::string ClavSynth::cacheKey(int midi, int velocity, double seconds)
{
    return std::to_string(midi) + "|" + std::to_string(velocity / 8) + "|"
           + std::to_string(static_cast<std::int64_t>(50 * seconds));
}

// An FNV-1a hash of the key mixed with noiseSeed, so different notes start from different noise.
std::uint32_t ClavSynth::seedFor(const std::string& key)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return noiseSeed ^ hash;
}

std::optional<std::vector<float>> ClavSynth::synthesise(int midi, int velocity, double seconds,
                                                        double sampleRate, std::uint32_t seed)
{
    const double frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    // Written as a negated comparison so that NaN is refused too. What passes has a period above
    // 7.5 samples, so the delay line holds at least 7 and is never empty.
    if (!(sampleRate / frequency > 8)) {
        return std::nullopt;
    }
    // A negative length holds for no time rather than asking for a negative buffer.
    const double held = std::clamp(seconds, 0.0, 1.2);
    // The extra 0.06 s leaves room for the released string to die away after the hold.
    const auto length = static_cast<std::size_t>((0.06 + held) * sampleRate);
    // The two-point average in the loop delays by half a sample, and the all-pass supplies the
    // fractional rest. A 440 Hz note at 44100 Hz needs 99.73 samples: 99 in the line and 0.73 from
    // the all-pass.
    const double period = sampleRate / frequency - 0.5;
    const auto lineLength = static_cast<std::size_t>(period);
    const double fraction = period - static_cast<double>(lineLength);
    const double allPass = (1 - fraction) / (1 + fraction);
    const double weight = velocity / 127.0;

    ClavNoise noise{seed};
    std::vector<double> line = pluckedString(lineLength, weight, noise);
    // The loss applies once per trip round the line, about frequency times a second, so the level
    // falls to a thousandth in 1.1 s while held and in 0.025 s once released.
    const double heldLoss = std::pow(0.001, 1 / (1.1 * frequency));
    const double releasedLoss = std::pow(0.001, 1 / (0.025 * frequency));
    const double highPass = std::exp(-1130.9733552923256 / sampleRate);
    const double bandPass = 2 * std::sin(7853.981633974483 / sampleRate);

    std::vector<float> samples(length);
    double xPrev = 0, yPrev = 0, zPrev = 0, hp = 0, low = 0, band = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double x = line[j];
        const double y = (t < held ? heldLoss : releasedLoss) * (x + xPrev) / 2;
        const double z = yPrev + (y - zPrev) * allPass;
        line[j] = z;
        hp = (hp + x - xPrev) * highPass;
        low += bandPass * band;
        band += (hp - low - 0.9 * band) * bandPass;
        double out = hp + 0.8 * band;
        // The release adds a 12 ms burst of noise that fades linearly to nothing, drawn from the
        // same generator as the pluck.
        if (t >= held && t < held + 0.012) {
            out += noise.next() * 0.15 * weight * (1 - (t - held) / 0.012);
        }
        samples[i] = static_cast<float>(out * (0.5 * weight + 0.5) * 0.17);
        xPrev = x;
        yPrev = y;
        zPrev = z;
        j = j + 1 == lineLength ? 0 : j + 1;
    }
    return samples;
}

std::shared_ptr<const Stem> ClavSynth::sharedNote(int midi, int velocity, double seconds, double sampleRate)
{
    const std::string key = cacheKey(midi, velocity, seconds);
    // The steps 8 and 50 repeat those in cacheKey and have to change together with them.
    const SteppedNote note(velocity, 8, seconds, 50);
    return cache_.noteFor(key, [&] {
        return monoNote(synthesise(midi, note.velocity, note.seconds, sampleRate, seedFor(key)));
    });
}

std::size_t ClavSynth::cachedNotes() const
{
    return cache_.size();
}

} // namespace qv
