/*
 * Renders organ notes as sums of rotating-phasor sines with a short noise click, and sends a
 * finished stereo stem through a rotating-speaker effect. `sharedNote` asks the cache for a note
 * and passes `organNote` as its renderer; `organNote` takes its partials from `organPartials` and
 * steps them once per sample. `leslie` works apart from the notes: it turns a simulated rotor
 * frame by frame and reads both channels through `LeslieChannel`, so it can overwrite its input
 * and still hear the originals. Within a frame, both reads must come before both writes.
 */
#include "QuorvalenBacking/Keys/OrganSynth.h"

#include "Keys/SynthWaves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qv {

namespace {

/// One sine partial as a rotating phasor.
struct OrganPartial {
    double c = 1, s = 0, dc = 1, ds = 0, level = 0;

    OrganPartial(double frequency, double sampleRate, double partialLevel)
        : dc(std::cos(2 * std::numbers::pi * frequency / sampleRate)),
          ds(std::sin(2 * std::numbers::pi * frequency / sampleRate)), level(partialLevel)
    {
    }

    // Rotates (c, s) by one sample's angle without calling a sine function. The new cosine waits
    // in `nextC` because the sine still needs the old one.
    void step()
    {
        const double nextC = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nextC;
    }
};

/// The short filtered-noise click at the key's start, seeded by the note.
struct OrganClick {
    std::uint32_t state;
    double y = 0;

    double next()
    {
        // The unsigned arithmetic wraps at 2^32, and reading the state as signed centres the noise
        // on zero. `y` then moves 35% of the way towards it, a low-pass that dulls the click.
        state = state * 1664525U + 1013904223U;
        y += (static_cast<std::int32_t>(state) / 2147483647.0 - y) * 0.35;
        return y;
    }
};

// Partials at or above sampleRate / 2.2 are left out so that they cannot alias: at 44100 Hz the
// limit is about 20045 Hz. A zero level also drops a partial, so the third harmonic comes from
// here only when `heavy`; otherwise `organNote` adds it as decaying percussion.
std::vector<OrganPartial> organPartials(double f, double sampleRate, bool heavy)
{
    constexpr std::array<double, 5> ratios{0.5, 1.5, 1.0, 2.0, 3.0};
    constexpr std::array<double, 5> normalLevels{0.8, 0.8, 0.8, 0.6, 0.0};
    constexpr std::array<double, 5> heavyLevels{1.0, 1.0, 1.0, 0.45, 0.25};
    std::vector<OrganPartial> partials;
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const double level = heavy ? heavyLevels[k] : normalLevels[k];
        if (level > 0 && sampleRate / 2.2 > f * ratios[k]) {
            partials.emplace_back(f * ratios[k], sampleRate, level);
        }
    }
    return partials;
}

std::optional<std::vector<float>> organNote(int midi, int velocity, double seconds, double sampleRate,
                                            bool heavy)
{
    // The extra 25 ms hold the release fade, which reaches zero where the buffer ends.
    const auto length = static_cast<std::int64_t>((seconds + 0.025) * sampleRate);
    if (length < 1) {
        return std::nullopt;
    }
    const double f = noteFrequency(midi);
    const double gain = (0.75 + 0.25 * velocity / 127.0) * (heavy ? 0.14 : 0.18);
    std::vector<OrganPartial> partials = organPartials(f, sampleRate, heavy);
    std::optional<OrganPartial> percussion;
    if (!heavy && sampleRate / 2.2 > 3 * f) {
        percussion.emplace(3 * f, sampleRate, 0.45);
    }
    // A factor per sample that brings the percussion down to 1/e after 0.25 s, whatever the sample
    // rate.
    const double percussionDecay = std::exp(-1 / (0.25 * sampleRate));
    double percussionEnvelope = 1;
    const auto clickLength = static_cast<std::int64_t>(0.003 * sampleRate);
    OrganClick click{static_cast<std::uint32_t>(midi) * 0x9E3779B1U};

    std::vector<float> samples(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double sum = 0;
        for (OrganPartial& partial : partials) {
            sum += partial.level * partial.s;
            partial.step();
        }
        if (percussion) {
            sum += 0.45 * percussionEnvelope * percussion->s;
            percussion->step();
            percussionEnvelope *= percussionDecay;
        }
        // The click fades linearly over 3 ms, 132 samples at 44100 Hz. A `clickLength` of zero
        // keeps this branch closed, so nothing is divided by zero.
        if (i < clickLength) {
            sum += (1 - static_cast<double>(i) / static_cast<double>(clickLength)) * click.next() * 0.6;
        }
        const double envelope = std::min(t / 0.004, 1.0) * releaseFade(t, seconds, 0.025);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(sum * envelope * gain);
    }
    return samples;
}

/// Reads between the samples of a channel that is being overwritten in place, front to back:
/// the frames already overwritten are read from a ring of their originals, which holds more
/// than the rotor's longest delay. Samples outside the first `n` count as silence.
class LeslieChannel {
public:
    LeslieChannel(std::vector<float>& samples, std::size_t n, double sampleRate)
        : samples_(samples), n_(n), ring_(ringSize(sampleRate)), mask_(ring_.size() - 1)
    {
    }

    double read(double position) const
    {
        // Rounding down, not towards zero, keeps the weights right before the start: -0.25 gives
        // frame -1 and fraction 0.75.
        const double whole = std::floor(position);
        const double fraction = position - whole;
        return sampleAt(whole) * (1 - fraction) + sampleAt(whole + 1) * fraction;
    }

    /// Replaces frame j, the first not yet replaced.
    void write(std::size_t j, float value)
    {
        // The original must reach the ring before its frame is overwritten, as later reads look
        // for it there.
        ring_[j & mask_] = samples_[j];
        samples_[j] = value;
        written_ = j + 1;
    }

private:
    static std::size_t ringSize(double sampleRate)
    {
        // The delay is at most 4.6 ms; a read reaches one frame further back.
        const auto longest = static_cast<std::size_t>(std::ceil(0.0046 * sampleRate)) + 4;
        // A power of two lets `& mask_` replace a modulo: at 48000 Hz, 221 + 4 = 225 frames become
        // 256.
        return std::bit_ceil(longest);
    }

    float sampleAt(double index) const
    {
        if (!(index >= 0 && index < static_cast<double>(n_)))
            return 0.0F;
        const auto k = static_cast<std::size_t>(index);
        return k < written_ ? ring_[k & mask_] : samples_[k];
    }

    std::vector<float>& samples_;
    std::size_t n_;
    std::vector<float> ring_;
    std::size_t mask_;
    std::size_t written_ = 0;
};

} // namespace

std::shared_ptr<const Stem> OrganSynth::sharedNote(int midi, int velocity, double seconds, double sampleRate)
{
    // Read once, so that the key and the rendered sound agree even if the flag changes meanwhile.
    const bool heavyNow = heavy.load();
    const SteppedNote note(velocity, 16, seconds, 50);
    const std::string key =
        synthCacheKey(midi, note.velocityStep, note.lengthStep) + (heavyNow ? "|true" : "|false");
    return cache_.noteFor(
        key, [&] { return monoNote(organNote(midi, note.velocity, note.seconds, sampleRate, heavyNow)); });
}

std::pair<std::vector<float>, std::vector<float>> OrganSynth::leslie(std::vector<float> left,
                                                                     std::vector<float> right,
                                                                     FastRanges fast, double sampleRate,
                                                                     double startFrame)
{
    const std::size_t n = std::min(left.size(), right.size());
    if (n == 0) {
        return {std::move(left), std::move(right)};
    }
    std::stable_sort(fast.begin(), fast.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double speedUp = std::exp(-1 / (0.5 * sampleRate));
    const double slowDown = std::exp(-1 / (0.8 * sampleRate));
    double speed = 0.8;
    double angle = 0;
    std::size_t range = 0;
    // The rotor eases towards the speed of the range the frame lies in.
    const auto turn = [&](std::int64_t at) {
        // `range` moves forward only, so `at` must not decrease from call to call. A range's end
        // is exclusive.
        while (range < fast.size() && fast[range].second <= at) {
            ++range;
        }
        const bool inside = range < fast.size() && fast[range].first <= at && at < fast[range].second;
        const double target = inside ? 6.5 : 0.8;
        // The gap to the target shrinks by a constant factor per frame, with a time constant of
        // 0.5 s speeding up and 0.8 s slowing down. The speed is in turns per second.
        speed = (speed - target) * (target > speed ? speedUp : slowDown) + target;
        angle += speed * 2 * std::numbers::pi / sampleRate;
    };
    // Where the song started before the stem, the rotor has turned since.
    if (!fast.empty()) {
        for (std::int64_t at = -static_cast<std::int64_t>(std::llround(startFrame)); at < 0; ++at) {
            turn(at);
        }
    }
    // The rotor only reads behind the frame it writes, so both channels are overwritten in place.
    left.resize(n);
    right.resize(n);
    LeslieChannel inLeft(left, n, sampleRate);
    LeslieChannel inRight(right, n, sampleRate);
    for (std::size_t j = 0; j < n; ++j) {
        const auto at = static_cast<std::int64_t>(j);
        if (fast.empty()) {
            // At constant speed the angle follows directly from the song position, with no need to
            // replay the frames before the stem.
            angle = (static_cast<double>(j) + startFrame) * 2 * std::numbers::pi * 0.8 / sampleRate;
        } else {
            turn(at);
        }
        const double sway = std::sin(angle);
        // The delay swings between 3.4 and 4.6 ms: at 48000 Hz, 192 frames plus or minus 28.8.
        const double position = static_cast<double>(j) - (0.004 * sampleRate + 0.0006 * sampleRate * sway);
        const double mid = 0.5 * (inLeft.read(position) + inRight.read(position));
        // The loudness sway narrows as the rotor speeds up, from 0.3 at 0.8 turns per second to
        // 0.2 at 6.5.
        const double depth = fast.empty() ? 0.3 : 0.3 - 0.1 * (speed - 0.8) / 5.7;
        const double u = sway * depth;
        inLeft.write(j, static_cast<float>((1 - u) * mid));
        inRight.write(j, static_cast<float>((1 + u) * mid));
    }
    return {std::move(left), std::move(right)};
}

} // namespace qv
