/*
 * Runs TakeTracker on synthesised takes, first its frame measurement alone and then the whole
 * tracking from samples to notes. The takes are made of sines, plucks, seeded noise and digital
 * silence at 8000 samples per second, so the 64 ms window is 512 samples and the 10 ms hop is 80.
 * Expected onsets and ends follow from that grid as well as from where a sound was placed, so
 * another rate, window or hop changes the numbers.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qv {
namespace {

constexpr double rate = 8000; // the rate of a decimated take
const TakeTracker::Configuration& standard = TakeTracker::Configuration::standard();
const TakeTracker::PitchRange bass{23, 72};

// White noise of `amplitude` from `start` for `length` seconds, added into `take`.
void addNoise(std::vector<float>& take, double start, double length, float amplitude = 0.5f)
{
    // The fixed seed makes the noise the same on each run. The upper 24 bits of the state, divided
    // by 2^23 and less 1, give a value from -1 up to but not including 1. The caller must keep the
    // burst inside the take, as the index is not checked.
    std::uint32_t state = 12345;
    for (auto i = static_cast<std::size_t>(start * rate);
         i < static_cast<std::size_t>((start + length) * rate); ++i) {
        state = state * 1664525u + 1013904223u;
        take[i] += amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
}

// Replaces the samples it covers instead of summing into them, so a later tone overrides an
// earlier one where they overlap. The take must already reach `start` + `length`.
void addSine(std::vector<float>& take, double midi, double start, double length)
{
    const auto tone = takes::sine(takes::frequencyOf(midi), rate, static_cast<std::size_t>(length * rate));
    std::copy(tone.begin(), tone.end(), take.begin() + static_cast<std::ptrdiff_t>(start * rate));
}

TEST(TakeTrackerTest, MeasuresAFrameForEveryHopThatAWholeWindowFits)
{
    const auto tone = takes::sine(110, rate, 512 + 80);
    struct Case {
        const char* what;
        std::size_t samples;
        double rate;
        std::size_t frames;
    };
    // A take has to be longer than one window to give a frame: 512 samples give none, 513 give
    // one. From there a full hop adds another, so 592 samples give (592 - 512) / 80 + 1 = 2.
    for (const Case& c : {Case{"one window", 512, rate, 0}, Case{"one more sample", 513, rate, 1},
                          Case{"one hop more", 512 + 80, rate, 2}, Case{"no rate", 592, 0, 0}}) {
        SCOPED_TRACE(c.what);
        const auto frames =
            TakeTracker::frames(std::span(tone).first(c.samples), bass, standard, c.rate, 440);
        ASSERT_EQ(frames.size(), c.frames);
        for (std::size_t k = 0; k < frames.size(); ++k)
            EXPECT_DOUBLE_EQ(frames[k].time, (256.0 + 80.0 * static_cast<double>(k)) / rate);
    }
}

TEST(TakeTrackerTest, FramesCarryLevelPitchAndClarity)
{
    struct Case {
        const char* what;
        double frequency;
        float amplitude;
        std::int64_t lowestNote;
        double level;
        std::optional<double> midi;
    };
    // A sine's RMS level is its amplitude over the square root of 2, about -9.03 dB for 0.5. At 32
    // Hz a period is 250 samples, so two barely fit the 512-sample window, whose limit is 2 * 8000
    // / 512 = 31.25 Hz; that close to the edge no pitch is reported.
    const Case cases[] = {
        {"A2", 110, 0.5f, 23, 20 * std::log10(0.5 / std::sqrt(2.0)), 45},
        {"A4 tuned to 442 Hz", 442, 0.5f, 23, 20 * std::log10(0.5 / std::sqrt(2.0)), 69},
        {"at the edge of two periods a window", 32, 0.5f, 20, 20 * std::log10(0.5 / std::sqrt(2.0)),
         std::nullopt},
        {"silence", 110, 0.0f, 23, -180, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Measured against 440 Hz, the 442 Hz tone would read about 69.08, outside the 0.05
        // tolerance, so its case proves that the reference pitch is used.
        const double a4 = c.frequency == 442 ? 442 : 440;
        const auto tone = takes::sine(c.frequency, rate, 4000, c.amplitude);
        const auto frames = TakeTracker::frames(tone, {c.lowestNote, 72}, standard, rate, a4);
        ASSERT_EQ(frames.size(), 44u);
        for (const auto& frame : frames) {
            EXPECT_NEAR(frame.level, c.level, 0.15); // windows of whole periods only for some tones
            ASSERT_EQ(frame.midi.has_value(), c.midi.has_value());
            if (c.midi) {
                EXPECT_NEAR(*frame.midi, *c.midi, 0.05);
                EXPECT_GT(frame.clarity, 0.95f);
            } else {
                EXPECT_EQ(frame.clarity, 0.0f);
            }
        }
        // The first frame only primes the flux meter.
        EXPECT_EQ(frames[0].flux, 0.0f);
        EXPECT_EQ(frames[0].bandEnergy, 0.0f);
    }
}

TEST(TakeTrackerTest, TracksPluckedNotesFromTheirRises)
{
    struct Case {
        const char* what;
        std::vector<takes::Pluck> plucks;
    };
    const Case cases[] = {
        {"legato", {{33, 0.2}, {38, 0.7}, {45, 1.2}}},
        {"repeated", {{40, 0.3}, {40, 0.9}, {40, 1.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto take = takes::take(rate, 2.0, c.plucks);
        const auto result = TakeTracker::track(take, bass, standard, rate, 440);
        EXPECT_EQ(result.frames.size(), TakeTracker::frames(take, bass, standard, rate, 440).size());
        ASSERT_EQ(result.notes.size(), c.plucks.size());
        EXPECT_EQ(result.onsets.size(), c.plucks.size());
        EXPECT_EQ(result.dropped, 0);
        EXPECT_EQ(result.harmonicCorrections, 0);
        EXPECT_TRUE(result.decisions.empty());
        for (std::size_t k = 0; k < c.plucks.size(); ++k) {
            const TranscribedNote& note = result.notes[k];
            EXPECT_EQ(note.midiNote(), static_cast<std::int64_t>(c.plucks[k].midi));
            // A pluck on a ringing string shows first as a clarity dip, up to two hops early;
            // after digital silence the earliest of the equally silent frames counts.
            EXPECT_NEAR(note.onset(), c.plucks[k].start - (k == 0 ? 0.056 : 0), 0.021);
            EXPECT_FALSE(note.isMuted());
            EXPECT_GE(note.confidence(), 0.85f);
            EXPECT_GE(note.velocity(), 0.8f);
            // Notes follow each other without gaps: one ends where the next begins, and the last
            // ends at the centre of the final frame.
            const double end =
                k + 1 < result.notes.size() ? result.notes[k + 1].onset() : result.frames.back().time;
            EXPECT_NEAR(note.endTime(), end, 1e-9);
        }
    }
}

TEST(TakeTrackerTest, ShortPitchlessBurstsBecomeMutedNotesAndLongOnesAreDropped)
{
    struct Case {
        const char* what;
        double burst; // seconds of noise at 0.3 s
        bool withNote;
        std::size_t notes;
        std::int64_t dropped;
        const char* verdict;
    };
    // A burst leaves one decision whatever its outcome. Alone, a short one is still judged muted,
    // but with no pitched note to take a pitch from it yields no note, and it does not count as
    // dropped.
    const Case cases[] = {
        {"before a note", 0.04, true, 2, 0, "x — salve "},
        {"too long", 0.2, true, 1, 1, "écartée — salve "},
        {"alone", 0.04, false, 0, 0, "x — salve "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> take(static_cast<std::size_t>(1.5 * rate), 0.0f);
        addNoise(take, 0.3, c.burst);
        if (c.withNote)
            takes::addPluck(take, rate, 38, 0.8, 0.5);
        const auto result = TakeTracker::track(take, bass, standard, rate, 440);
        ASSERT_EQ(result.notes.size(), c.notes);
        EXPECT_EQ(result.dropped, c.dropped);
        // The time checked below comes from frame 24, the first whose window, samples 1920 to
        // 2431, reaches the burst at sample 2400: its centre 0.272 s, less 0.06, plus 0.032, is
        // 0.244.
        ASSERT_EQ(result.decisions.size(), 1u);
        // After digital silence every frame of the rise span is equally low and the earliest
        // counts: the onset lies 60 ms before the first frame the burst reaches, plus half a window.
        EXPECT_NEAR(result.decisions[0].time, 0.244, 1e-9);
        EXPECT_TRUE(result.decisions[0].verdict.starts_with(c.verdict)) << result.decisions[0].verdict;
        EXPECT_TRUE(result.decisions[0].verdict.ends_with(", 0 nets")) << result.decisions[0].verdict;
        if (c.notes == 2) {
            const TranscribedNote& mute = result.notes[0];
            EXPECT_TRUE(mute.isMuted());
            EXPECT_EQ(mute.midiNote(), 38);
            EXPECT_EQ(mute.cents(), 0);
            EXPECT_EQ(mute.confidence(), 0.5f);
            // The burst ends at 0.34 s, so frame 34, centred at 0.34 + 0.032 = 0.372 s, is the
            // first whose window holds no noise.
            EXPECT_NEAR(mute.duration(), 0.372 - 0.244, 1e-9); // to the first silent frame after it
            EXPECT_FALSE(result.notes[1].isMuted());
        }
    }
}

TEST(TakeTrackerTest, ANoteReadTwoOctavesHighTakesTheFundamentalItsAttackShowed)
{
    struct Case {
        const char* what;
        double above; // semitones the sustained tone lies above the attack's
        std::int64_t midi;
        std::int64_t corrections;
    };
    // At 24 semitones up the sustained tone is 57, the fourth harmonic of the attack's 33, and the
    // note is brought down to 33. At 12 up it stays at 45, although the attack sounded 33 there
    // too.
    for (const Case& c : {Case{"two octaves", 24, 33, 1}, Case{"one octave", 12, 45, 0}}) {
        SCOPED_TRACE(c.what);
        std::vector<float> take(static_cast<std::size_t>(1.2 * rate), 0.0f);
        addSine(take, 33, 0.3, 0.04);
        addSine(take, 33 + c.above, 0.34, 0.5);
        const auto result = TakeTracker::track(take, bass, standard, rate, 440);
        ASSERT_EQ(result.notes.size(), 1u);
        EXPECT_EQ(result.notes[0].midiNote(), c.midi);
        EXPECT_EQ(result.harmonicCorrections, c.corrections);
    }
}

TEST(TakeTrackerTest, TakesWithoutOnsetsGiveNoNotes)
{
    const std::vector<float> silence(static_cast<std::size_t>(rate), 0.0f);
    const auto steady = takes::sine(110, rate, static_cast<std::size_t>(rate));
    // None of these has a rise inside it: the sine is at full level from its first sample, and the
    // last take is a constant offset, long enough for (1000 - 512) / 80 + 1 = 7 frames. A clear
    // pitch alone therefore makes no note without an onset.
    for (const auto& take : {silence, steady, std::vector<float>(1000, 0.1f)}) {
        const auto result = TakeTracker::track(take, bass, standard, rate, 440);
        EXPECT_TRUE(result.notes.empty());
        EXPECT_TRUE(result.onsets.empty());
        EXPECT_EQ(result.dropped, 0);
    }
}

} // namespace
} // namespace qv
