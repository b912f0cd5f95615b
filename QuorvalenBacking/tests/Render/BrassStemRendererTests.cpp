/*
 * Exercises the brass renderer on synthetic sine voices instead of recordings, so that expected
 * levels, lengths and pans can be worked out by hand. Small builders turn notes into
 * ArrangedParts, renderBrass makes a Stem of them, and rms or lastSounding reduces the stem to one
 * number. Most level checks are ratios between two renders, or two windows of one render, which
 * cancels the voice's own level. The later tests compare whole stems for equality: with and
 * without a room, from two threads and through the stem cache.
 */
#include "RenderFixtures.h"

#include "QuorvalenBacking/Render/BrassStemRenderer.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Render/StemCache.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <thread>

namespace qv {
namespace {

using namespace BackingRenderer;
using Instrument = BrassNote::Instrument;

constexpr double brassRate = 44100;
// 480 ticks to the beat at 120 beats a minute, so 480 ticks are 0.5 s or 22050 frames. The
// rendering tests count on default ArrangedParts having the same tempo.
constexpr double brassSpt = 60.0 / (480 * 120); // 1/960 s per tick

/// A steady sine as long as asked, its level independent of the velocity.
class SteadyVoice final : public KeysSource {
public:
    explicit SteadyVoice(double frequency) : frequency_(frequency) {}
    std::shared_ptr<const Stem> sharedNote(int, int, double seconds, double sampleRate) override
    {
        // Truncates to whole frames: 0.5 s at 44100 gives 22050.
        const auto frames = static_cast<std::size_t>(seconds * sampleRate);
        std::vector<float> samples(frames);
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(
                0.5 * std::sin(2 * std::numbers::pi * frequency_ * static_cast<double>(i) / sampleRate));
        // Both channels get the same samples, so any difference between left and right in a render
        // comes from the renderer's panning.
        return std::make_shared<const Stem>(Stem{samples, samples});
    }

private:
    double frequency_;
};

class SteadyBrass final : public BrassSampleSet {
public:
    explicit SteadyBrass(double frequency = 440) : voice(frequency) {}
    // Hands out a pointer to its own voice, so the set must outlive the render. The two settings
    // are read on each call, which lets a test change them between renders.
    Voice voiceFor(const BrassNote&) override { return {&voice, vibratoInSample, gainOffset}; }
    void resetCounters() override { ++resets; }

    SteadyVoice voice;
    bool vibratoInSample = false;
    // In decibels: -1.5 is expected to scale the samples by 10^(-1.5/20), about 0.84.
    double gainOffset = 0;
    int resets = 0;
};

// The pitch is fixed at 60, so two notes on the same tick get the same brassNoteSpread and differ
// only in what the test sets.
BrassNote brassNote(std::int64_t tick, std::int64_t duration, Instrument instrument = Instrument::trombone,
                    std::uint8_t velocity = 110)
{
    BrassNote note;
    note.tick = tick;
    note.duration = duration;
    note.midi = 60;
    note.velocity = velocity;
    note.instrument = instrument;
    return note;
}

// Dry unless asked otherwise, which is why most renders here can pass a null room.
ArrangedParts brassParts(std::vector<BrassNote> notes, RoomKind room = RoomKind::dry)
{
    ArrangedParts parts;
    parts.sound.room = room;
    parts.brass = std::move(notes);
    return parts;
}

// Root mean square over the half-open range from … to; the range must not be empty, as its length
// is the divisor.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Index of the last frame that is not exactly zero, or -1 for an empty or silent channel. It finds
// a note's end only because the renderer leaves the frames after the release untouched.
std::int64_t lastSounding(const std::vector<float>& samples)
{
    // The test runs before the decrement, so the body sees size - 1 down to 0; the signed index
    // lets the loop end there.
    for (auto i = static_cast<std::int64_t>(samples.size()); i-- > 0;) {
        if (samples[static_cast<std::size_t>(i)] != 0)
            return i;
    }
    return -1;
}

TEST(BrassStemRendererTest, NotesAreHeldToTheirLineAndReleased)
{
    struct Case {
        const char* name;
        BrassNote note;
        // Onset tick of the following note in the line; empty for the last note.
        std::optional<std::int64_t> next;
        BrassNoteTiming expected;
    };
    // Asks for a 0.4 s fall, but only ticks 240 to 480 are free before the next onset: 0.25 s, or
    // 11025 frames.
    BrassNote falling = brassNote(0, 240);
    falling.fall = 0.4;
    // A doit shortens the closing tail from 9702 frames (0.22 s) to 3528 (0.08 s).
    BrassNote doit = brassNote(0, 480);
    doit.doit = 0.1;
    // With no next onset to limit it, the whole 0.3 s fall fits: 13230 frames.
    BrassNote lastFall = brassNote(0, 480);
    lastFall.fall = 0.3;
    // 960 ticks last a second; frames are at 44.1 kHz, within one frame of rounding.
    const Case cases[] = {
        {"next onset 50 ms later: the minimum hold and a 20 ms tail", brassNote(0, 480), 48, {0.06, 0, 882}},
        {"a fall limited by the next onset, no tail", falling, 480, {0.25, 11025, 0}},
        {"a gap longer than the note: held as written, full tail", brassNote(0, 480), 960, {0.5, 0, 9702}},
        {"the rest shorter than the tail", brassNote(0, 960), 1056, {1.0, 0, 4410}},
        {"the last note of a line", brassNote(0, 480), std::nullopt, {0.5, 0, 9702}},
        {"the last note with a doit", doit, std::nullopt, {0.5, 0, 3528}},
        {"the last note with a fall", lastFall, std::nullopt, {0.5, 13230, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrassNoteTiming timing = brassNoteTiming(c.note, c.next, brassSpt, brassRate);
        // The hold is in seconds, so unlike the two frame counts it needs no allowance for
        // rounding.
        EXPECT_NEAR(timing.held, c.expected.held, 1e-12);
        EXPECT_NEAR(timing.fallFrames, c.expected.fallFrames, 1);
        EXPECT_NEAR(timing.tailFrames, c.expected.tailFrames, 1);
    }
}

TEST(BrassStemRendererTest, TheSameNoteAlwaysGetsTheSameDetuneAndTone)
{
    std::set<double> spreads;
    // 40 ticks by 14 pitches make 560 pairs; more than 300 distinct values rule out a spread that
    // follows the tick or the pitch alone.
    for (std::int64_t tick = 0; tick < 4800; tick += 120) {
        for (int midi = 40; midi < 80; midi += 3) {
            const double u = brassNoteSpread(tick, midi);
            EXPECT_EQ(u, brassNoteSpread(tick, midi));
            EXPECT_GE(u, -0.5);
            EXPECT_LT(u, 0.5);
            spreads.insert(u);
        }
    }
    EXPECT_GT(spreads.size(), 300u);

    // Soft notes are darker: a 6 kHz tone at velocity 50 meets a 3 kHz low-pass, one at 110
    // none; a 500 Hz tone only follows the level (−6.6 dB against +0.6 dB).
    const double levelRatio = std::pow(10.0, (-6.6 - 0.6) / 20);
    for (const double frequency : {500.0, 6000.0}) {
        SCOPED_TRACE(frequency);
        SteadyBrass set(frequency);
        const auto level = [&](std::uint8_t velocity) {
            const Stem stem = renderBrass(brassParts({brassNote(0, 480, Instrument::trombone, velocity)}),
                                          set, 44100, brassRate, 22, nullptr);
            // 0.1 s to 0.4 s of a note held for 0.5 s, clear of both its attack and its release.
            return rms(stem.left, 4410, 17640);
        };
        // Dividing by the expected level ratio, about 0.44, leaves only what the filter takes
        // away: near 1 at 500 Hz, well below it at 6 kHz.
        const double ratio = level(50) / level(110) / levelRatio;
        if (frequency < 1000)
            EXPECT_NEAR(ratio, 1.0, 0.03);
        else
            EXPECT_LT(ratio, 0.35);
    }
}

TEST(BrassStemRendererTest, InstrumentsArePannedAndTheLeadStandsOut)
{
    struct Case {
        Instrument instrument;
        double pan;
    };
    const Case cases[] = {{Instrument::trumpet, 0.15},
                          {Instrument::trombone, -0.15},
                          {Instrument::horn, 0},
                          {Instrument::tuba, -0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.instrument));
        SteadyBrass set;
        const Stem stem =
            renderBrass(brassParts({brassNote(0, 480, c.instrument)}), set, 44100, brassRate, 22, nullptr);
        // The channel gains are in the ratio 1 + pan to 1 - pan, so a trumpet at 0.15 gives 1.15 /
        // 0.85, about 1.35. The silence after the note cancels out.
        EXPECT_NEAR(rms(stem.right, 0, 44100) / rms(stem.left, 0, 44100), (1 + c.pan) / (1 - c.pan), 1e-4);
    }
    SteadyBrass set;
    BrassNote lead = brassNote(0, 480);
    lead.lead = true;
    const Stem plain = renderBrass(brassParts({brassNote(0, 480)}), set, 44100, brassRate, 22, nullptr);
    const Stem led = renderBrass(brassParts({lead}), set, 44100, brassRate, 22, nullptr);
    // A plain amplitude factor; the tolerance is tight enough to tell it from an exact 2 dB, which
    // would be 1.2589.
    EXPECT_NEAR(rms(led.left, 0, 44100) / rms(plain.left, 0, 44100), 1.26, 1e-4);
    set.gainOffset = -1.5;
    const Stem muted = renderBrass(brassParts({brassNote(0, 480)}), set, 44100, brassRate, 22, nullptr);
    EXPECT_NEAR(rms(muted.left, 0, 44100) / rms(plain.left, 0, 44100), std::pow(10.0, -1.5 / 20), 1e-4);
}

// One half-second trombone note at the start, the last of its line, a 1 kHz tone: the level
// of its first 4 ms, around 0.2 s and over its last 60 ms held, against the level just
// before 60 ms (past the attack ramps, before the forte-piano drops).
TEST(BrassStemRendererTest, OrnamentsShapeTheNote)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*ornament)(BrassNote&);
        double attack;
        double dip;
        double held;
        // The 0.5 s hold plus what follows it: 0.22 s of tail, a 0.3 s fall, or the 0.08 s tail of
        // a doit.
        double end; // seconds where the note falls silent
    };
    const Case cases[] = {
        {"plain", [](BrassNote&) {}, 1, 1, 1, 0.72},
        {"scoop", [](BrassNote& n) { n.scoop = 0.1; }, 0.67, 1, 1, 0.72},
        {"rip", [](BrassNote& n) { n.rip = true; }, 0.47, 1, 1, 0.72},
        {"forte-piano", [](BrassNote& n) { n.fp = true; }, 1, 0.49, 0.92, 0.72},
        {"swell", [](BrassNote& n) { n.swell = true; }, 0.98, 1.19, 1.56, 0.72},
        {"fall", [](BrassNote& n) { n.fall = 0.3; }, 1, 1, 1, 0.8},
        {"doit", [](BrassNote& n) { n.doit = 0.1; }, 1, 1, 1, 0.58},
    };
    const auto window = [](const Stem& stem, double from, double to) {
        return rms(stem.left, static_cast<std::size_t>(from * brassRate),
                   static_cast<std::size_t>(to * brassRate));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 1 kHz even the 4 ms attack window spans about four cycles, enough for a steady rms.
        SteadyBrass set(1000);
        BrassNote note = brassNote(0, 480);
        c.ornament(note);
        // Two seconds leave room past the latest end, 0.8 s, so lastSounding finds the note's end
        // and not the buffer's.
        const Stem stem = renderBrass(brassParts({note}), set, 2 * 44100, brassRate, 22, nullptr);
        const double reference = window(stem, 0.055, 0.06);
        EXPECT_NEAR(window(stem, 0, 0.004) / reference, c.attack, 0.05);
        EXPECT_NEAR(window(stem, 0.195, 0.205) / reference, c.dip, 0.06);
        EXPECT_NEAR(window(stem, 0.44, 0.49) / reference, c.held, 0.08);
        // The detune stretches the note by at most 4 cents.
        EXPECT_NEAR(static_cast<double>(lastSounding(stem.left)) / brassRate, c.end, 0.003);
    }
}

TEST(BrassStemRendererTest, VibratoIsAddedOnlyWhenTheSampleHasNone)
{
    SteadyBrass set(1000);
    BrassNote note = brassNote(0, 960);
    const Stem plain = renderBrass(brassParts({note}), set, 88200, brassRate, 22, nullptr);
    note.vibrato = true;
    const Stem added = renderBrass(brassParts({note}), set, 88200, brassRate, 22, nullptr);
    // Added vibrato sets in late: the first 0.24 s, 10584 frames, must match the plain note sample
    // for sample.
    const auto quarter = static_cast<std::ptrdiff_t>(0.24 * brassRate);
    EXPECT_TRUE(std::equal(plain.left.begin(), plain.left.begin() + quarter, added.left.begin()));
    EXPECT_NE(plain.left, added.left);
    set.vibratoInSample = true;
    // The note still asks for vibrato here; the sample having its own must be enough to leave the
    // render plain.
    EXPECT_EQ(renderBrass(brassParts({note}), set, 88200, brassRate, 22, nullptr), plain);
    note.vibrato = false;
    note.shake = true;
    set.vibratoInSample = false;
    // A shake alone gives the same samples as vibrato alone.
    EXPECT_EQ(renderBrass(brassParts({note}), set, 88200, brassRate, 22, nullptr), added);
}

TEST(BrassStemRendererTest, BusesGoThroughTheRoomAndRendersRepeat)
{
    struct Sends {
        RoomKind room;
        double amount;
        float trumpet;
        float low;
    };
    // Sends scale with the room amount and are clamped to 0 … 60: half the amount turns 14 and 22
    // into 7 and 11, while 5 would give 70 and 110 and stops at 60.
    for (const Sends& c : {Sends{RoomKind::dry, 1, 0, 0}, Sends{RoomKind::plate, 1, 14, 22},
                           Sends{RoomKind::plate, 0.5, 7, 11}, Sends{RoomKind::plate, 5, 60, 60},
                           Sends{RoomKind::plate, -1, 0, 0}}) {
        ArrangedParts parts;
        parts.sound.room = c.room;
        parts.sound.roomAmount = c.amount;
        const auto [trumpet, low] = brassRoomSends(parts, 22);
        EXPECT_FLOAT_EQ(trumpet, c.trumpet);
        EXPECT_FLOAT_EQ(low, c.low);
    }

    SteadyBrass set;
    // The last note is held to tick 1200, frame 55125, and its 9702-frame tail would pass the end;
    // the stem must still be 60000 frames long.
    const std::vector<BrassNote> notes{brassNote(0, 480, Instrument::trumpet),
                                       brassNote(0, 480, Instrument::tuba),
                                       brassNote(480, 240, Instrument::trumpet), brassNote(720, 480)};
    const test::EchoRoom room;
    const Stem dry = renderBrass(brassParts(notes), set, 60000, brassRate, 22, nullptr);
    // A room is supplied, but a dry sound must not call it.
    EXPECT_EQ(renderBrass(brassParts(notes, RoomKind::dry), set, 60000, brassRate, 22, &room), dry);
    EXPECT_EQ(room.calls, 0);
    const Stem wet = renderBrass(brassParts(notes, RoomKind::plate), set, 60000, brassRate, 22, &room);
    EXPECT_EQ(room.calls, 1);
    EXPECT_EQ(wet.frames(), 60000);
    EXPECT_NE(wet, dry);
    // The three renders above have already counted on this set.
    set.resets = 0;
    Stem a, b;
    {
        // Both threads join as the block closes, so the stems and the counter are read only after
        // the renders finish.
        std::jthread first([&] { a = renderBrass(brassParts(notes), set, 60000, brassRate, 22, nullptr); });
        std::jthread second([&] { b = renderBrass(brassParts(notes), set, 60000, brassRate, 22, nullptr); });
    }
    EXPECT_EQ(set.resets, 4); // each render as it starts and once its notes are placed
    EXPECT_EQ(a, dry);
    EXPECT_EQ(b, dry);
}

TEST(BrassStemRendererTest, TheBrassJobRendersThroughTheCache)
{
    SteadyBrass set;
    RenderSources sources;
    sources.brass = &set;
    ArrangedParts parts = brassParts({brassNote(0, 480), brassNote(480, 480, Instrument::trumpet)});
    StemCache cache;
    const auto brassOf = [&](const ArrangedParts& p) {
        const auto brass =
            renderGroupJobs(p, sources, 44100, brassRate, 22, &cache, 2).groups[index(Group::brass)];
        // A group without a job has no body and is reported as an empty stem.
        return brass.hasBody() ? brass.copy() : Stem{};
    };
    const Stem first = brassOf(parts);
    EXPECT_EQ(first, renderBrass(parts, set, 44100, brassRate, 22, nullptr));
    EXPECT_EQ(cache.reused(), 0);
    EXPECT_EQ(brassOf(parts), first);
    // The count covers the latest render only: it goes 0, 1 and back to 0 as the notes change.
    EXPECT_EQ(cache.reused(), 1);
    // One ornament on one note must be enough to miss the cache, or an edit would play the old
    // stem.
    parts.brass[1].fp = true;
    EXPECT_NE(brassOf(parts), first);
    EXPECT_EQ(cache.reused(), 0);
    parts.brass.clear();
    EXPECT_EQ(brassOf(parts), Stem{}); // no brass job
}

} // namespace
} // namespace qv
