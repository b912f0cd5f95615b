/*
 * Renders the brass notes of an arrangement into one stem with its room sound. Each note gets its
 * timing from the next onset in its voice, is rendered from a sample long enough for its release
 * or fall, and is then shaped channel by channel, levelled, panned and added to the trumpet bus or
 * the bus of the lower brass. The buses meet in the room mix at the end. The sample set is shared
 * state, so one render holds its lock from the first counter reset to the return. What varies from
 * note to note is computed from tick and pitch, not drawn at random.
 */
#include "QuorvalenBacking/Render/BrassStemRenderer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Brass/BrassClashes.h"
#include "QuorvalenBacking/Brass/BrassOrnaments.h"
#include "QuorvalenBacking/Guitar/Biquad.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include "Render/ReleaseCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace qv::BackingRenderer {

namespace {

using Channel = std::vector<float>;

constexpr std::int64_t onsetWindow = 15;
constexpr double butterworth = 1.414;

std::int64_t floorFrames(double seconds, double sampleRate)
{
    return static_cast<std::int64_t>(std::floor(seconds * sampleRate));
}

// Multiplies `count` frames from `from` by shape(k) and cuts the channel after them.
template <typename Shape>
void fadeAndCut(Channel& channel, std::int64_t from, std::int64_t count, Shape shape)
{
    const auto length = static_cast<std::int64_t>(channel.size());
    for (std::int64_t k = 0; k < count && from + k < length; ++k)
        channel[static_cast<std::size_t>(from + k)] *= static_cast<float>(shape(k));
    // A channel that ends earlier keeps its length and is never padded. A count of 0 would cut
    // right at `from`.
    if (from + count < length)
        channel.resize(static_cast<std::size_t>(std::max<std::int64_t>(from + count, 0)));
}

void releaseTail(Channel& channel, std::int64_t from, const std::vector<float>& release)
{
    fadeAndCut(channel, from, static_cast<std::int64_t>(release.size()),
               [&release](std::int64_t k) { return release[static_cast<std::size_t>(k)]; });
}

// The raised-cosine releases of one render by length: most notes share a few lengths.
class BrassReleases {
public:
    // The returned reference stays valid while further lengths are added, since a map does not
    // move its entries.
    const std::vector<float>& of(std::int64_t frames)
    {
        auto found = curves_.find(frames);
        if (found == curves_.end())
            found = curves_.emplace(frames, raisedCosineRelease(frames)).first;
        return found->second;
    }

private:
    std::map<std::int64_t, std::vector<float>> curves_;
};

// The fall fades quadratically and darkens: its segment runs through a low-pass from silence.
void fall(Channel& channel, std::int64_t from, std::int64_t frames, double sampleRate)
{
    fadeAndCut(channel, from, frames, [frames](std::int64_t k) {
        // Over 100 frames the factor is 1 at k = 0, 0.25 at k = 50 and 0.0001 at k = 99, just
        // before the cut.
        const double x = 1 - static_cast<double>(k) / static_cast<double>(frames);
        return x * x;
    });
    // The sample may have ended before the fall starts; the iterators below would then point past
    // the end.
    if (from >= static_cast<std::int64_t>(channel.size()))
        return;
    Channel segment(channel.begin() + from, channel.end());
    Biquad::lowPass(2200, sampleRate, butterworth).apply(segment);
    std::copy(segment.begin(), segment.end(), channel.begin() + from);
}

void attackRamp(Channel& channel, const BrassNote& note, double sampleRate)
{
    double seconds = 0;
    double start = 1;
    // A rip sets the same depth and length with or without a scoop. A scoop alone starts at 0.65:
    // at 48000 Hz its ramp is 1920 frames long and has reached 0.825 at frame 960.
    if (note.scoop) {
        seconds = note.rip ? 0.05 : 0.04;
        start = note.rip ? 0.45 : 0.65;
    } else if (note.rip) {
        seconds = 0.05;
        start = 0.45;
    }
    // With neither mark this is 0 frames, so the loop and its division are not reached.
    const std::int64_t frames = floorFrames(seconds, sampleRate);
    for (std::int64_t c = 0; c < frames && c < static_cast<std::int64_t>(channel.size()); ++c)
        channel[static_cast<std::size_t>(c)] *=
            static_cast<float>(start + static_cast<double>(c) * (1 - start) / static_cast<double>(frames));
}

void fortePiano(Channel& channel, std::int64_t heldEnd, double sampleRate)
{
    // A note held for less than a frame still hands on a length of at least 1. Frames after the
    // held part are left as they are.
    const std::int64_t k = std::max<std::int64_t>(heldEnd, 1);
    const std::int64_t end = std::min(k, static_cast<std::int64_t>(channel.size()));
    for (std::int64_t i = 0; i < end; ++i)
        channel[static_cast<std::size_t>(i)] *= BrassFortePiano::gain(i, k, sampleRate);
}

void swell(Channel& channel, std::int64_t heldEnd)
{
    const auto length = static_cast<std::int64_t>(channel.size());
    // The rise ends with the held part, or with the sample if that is shorter. The factor goes
    // from 0.62 through 0.81 halfway to 1 and stays there, so the release is not raised further.
    const auto span = static_cast<double>(std::max<std::int64_t>(std::min(length, heldEnd), 1));
    for (std::int64_t i = 0; i < length; ++i) {
        const double v = std::min(static_cast<double>(i) / span, 1.0);
        channel[static_cast<std::size_t>(i)] *= static_cast<float>(0.62 + 0.38 * v * v * (3 - 2 * v));
    }
}

// Positive leans right: renderBrass scales the left by 1 - pan and the right by 1 + pan, so a
// trumpet gets 0.85 and 1.15.
double instrumentPan(BrassNote::Instrument instrument)
{
    switch (instrument) {
    case BrassNote::Instrument::trumpet:
        return 0.15;
    case BrassNote::Instrument::trombone:
        return -0.15;
    case BrassNote::Instrument::horn:
        return 0;
    case BrassNote::Instrument::tuba:
        return -0.05;
    }
    return 0;
}

// Everything one channel of a note goes through after its sample is rendered.
void shapeChannel(Channel& channel, const BrassNote& note, const BrassNoteTiming& timing,
                  bool vibratoInSample, double spread, double sampleRate, BrassReleases& releases)
{
    const std::int64_t heldEnd = floorFrames(timing.held, sampleRate);
    if (timing.tailFrames > 0)
        releaseTail(channel, heldEnd, releases.of(timing.tailFrames));
    // brassNoteTiming gives a note with a fall no tail, so at most one of the two fades runs and
    // cuts the channel.
    if (timing.fallFrames > 0)
        fall(channel, heldEnd, timing.fallFrames, sampleRate);
    attackRamp(channel, note, sampleRate);
    const std::int64_t vibratoStart = floorFrames(0.25, sampleRate);
    // Vibrato sets in after a quarter of a second, so shorter notes stay straight, and a sample
    // that already has it does not get it twice.
    if ((note.vibrato || note.shake) && !vibratoInSample
        && static_cast<std::int64_t>(channel.size()) > vibratoStart + 2)
        channel = BrassVibrato::apply(channel, vibratoStart, sampleRate, 0.25, 5.5);
    if (note.fp)
        fortePiano(channel, heldEnd, sampleRate);
    channel = BrassDetune::apply(channel, 8 * spread);
    if (note.velocity <= 109) {
        // Softer notes are darker: velocity 80 opens to 3000 + 9000 * 0.5 = 7500 Hz before the
        // spread moves it by up to 5 percent, and 50 or less stays at 3000. From 110 up there is
        // no filter. The cap keeps the cutoff below half the sample rate.
        const double opening = 3000 + 9000 * std::max((note.velocity - 50) / 60.0, 0.0);
        Biquad::lowPass(std::min(0.45 * sampleRate, opening * (1 + 0.1 * spread)), sampleRate, butterworth)
            .apply(channel);
    }
    if (note.swell)
        swell(channel, heldEnd);
}

} // namespace

BrassNoteTiming brassNoteTiming(const BrassNote& note, std::optional<std::int64_t> nextOnset,
                                double secondsPerTick, double sampleRate)
{
    const double written = static_cast<double>(note.duration) * secondsPerTick;
    double held = written;
    double fallSeconds = 0;
    double tail = 0;
    if (nextOnset) {
        const double gap = static_cast<double>(*nextOnset - note.tick) * secondsPerTick;
        // Leaves 0.03 s before the next onset but holds at least 0.06 s; the written length is
        // applied last and wins over both. Written 0.5 s with a gap of 0.5 s is held for 0.47 s.
        held = std::min(std::max(gap - 0.03, 0.06), written);
        double rest = gap - held;
        if (rest >= 0.02) {
            tail = std::min(rest, note.fall ? 0.0 : note.doit ? 0.08 : 0.22);
        } else {
            // Too little room is left, so the ending overlaps the next note rather than clicking
            // off. With a gap of 0.05 s the note is held for 0.06 s and fades over 0.02 s, 0.03 s
            // into the next one.
            rest = 0.02;
            tail = note.fall ? 0.0 : 0.02;
        }
        fallSeconds = note.fall ? std::min(*note.fall, rest) : 0.0;
    } else if (note.fall) {
        fallSeconds = *note.fall;
    } else {
        tail = note.doit ? 0.08 : 0.22;
    }
    return {held, floorFrames(fallSeconds, sampleRate), floorFrames(tail, sampleRate)};
}

// A hash of tick and pitch from -0.5 to 0.499: the same note gets the same spread in each render.
// The unsigned arithmetic may wrap without harm.
double brassNoteSpread(std::int64_t tick, int midi)
{
    std::uint64_t x =
        static_cast<std::uint64_t>(tick) * 2654435761ULL + static_cast<std::uint64_t>(midi) * 40503ULL;
    x ^= x >> 15;
    x *= 739982445ULL;
    return static_cast<double>(x % 1000) / 1000 - 0.5;
}

std::pair<float, float> brassRoomSends(const ArrangedParts& parts, float roomScale)
{
    return {static_cast<float>(roomScale * parts.sound.roomSend(14) / 22),
            static_cast<float>(roomScale * parts.sound.roomSend(22) / 22)};
}

Stem renderBrass(const ArrangedParts& parts, BrassSampleSet& set, std::int64_t frames, double sampleRate,
                 float roomScale, const RoomSource* room)
{
    // Each bus is made when its first note arrives: a bus nothing reached stays empty.
    Stem trumpets;
    Stem low;
    // Held until the function returns, so renders that share the set take turns and neither resets
    // the counters in the middle of the other.
    const std::lock_guard guard(set.renderLock);
    set.resetCounters();
    const double spt = parts.secondsPerTick();
    const std::map<std::size_t, std::int64_t> next = nextStartsByVoice(parts.brass, onsetWindow);
    BrassReleases releases;
    for (std::size_t n = 0; n < parts.brass.size(); ++n) {
        const BrassNote& note = parts.brass[n];
        const auto onset = next.find(n);
        // An index missing from the map means no later note limits this one.
        const BrassNoteTiming timing = brassNoteTiming(
            note, onset != next.end() ? std::optional(onset->second) : std::nullopt, spt, sampleRate);
        const BrassSampleSet::Voice voice = set.voiceFor(note);
        if (voice.instrument == nullptr)
            continue;
        // The length asked for includes the fall or tail, so that the fades have sound to work on.
        auto sample = voice.instrument->render(
            note.midi, note.velocity,
            timing.held + static_cast<double>(timing.fallFrames + timing.tailFrames) / sampleRate,
            sampleRate);
        if (!sample)
            continue;
        const double spread = brassNoteSpread(note.tick, note.midi);
        // Both channels get the same timing and spread, which keeps the stereo image together.
        for (Channel* channel : {&sample->left, &sample->right})
            shapeChannel(*channel, note, timing, voice.vibratoInSample, spread, sampleRate, releases);
        // Velocity 80 gives -3 dB; the range ends at -9 dB from velocity 30 down and at 1 dB on
        // top. The voice's own offset is added after the clamp and is not limited by it. A lead
        // note gets 1.26, about 2 dB more.
        const double db = std::clamp((note.velocity - 105) * 0.12, -9.0, 1.0) + voice.gainOffset;
        const double gain = 0.5 * std::pow(10.0, db / 20) * (note.lead ? 1.26 : 1.0);
        const double pan = instrumentPan(note.instrument);
        Stem shaped{std::move(sample->left), std::move(sample->right)};
        for (float& x : shaped.left)
            x = static_cast<float>(x * gain * (1 - pan));
        for (float& x : shaped.right)
            x = static_cast<float>(x * gain * (1 + pan));
        // Trumpets are kept apart because the presence filter is for them alone and their room
        // send is computed separately.
        Stem& bus = note.instrument == BrassNote::Instrument::trumpet ? trumpets : low;
        if (bus.empty())
            bus = Stem::silence(frames);
        bus.addAt(shaped, parts.frameOf(note.tick, sampleRate), 1.0f);
    }
    // The notes were kept for this render only: they go now, not when the next render starts.
    set.resetCounters();
    const Biquad presence = Biquad::peak(2500, sampleRate, 1.0901844923851276, 1.2);
    presence.apply(trumpets.left);
    presence.apply(trumpets.right);
    const auto [trumpetSend, lowSend] = brassRoomSends(parts, roomScale);
    // The sends point to the local buses, which therefore have to be finished before this and
    // outlive the mix.
    const std::array<RoomSend, 2> sends{RoomSend{&trumpets, trumpetSend}, RoomSend{&low, lowSend}};
    return mixRoomSends(sends, frames, parts.sound.room, sampleRate, room);
}

} // namespace qv::BackingRenderer
