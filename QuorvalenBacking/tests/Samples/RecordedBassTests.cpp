/*
 * Synthesises sine recordings of known pitch, builds a bass snapshot from them and checks what
 * comes out by counting zero crossings, so no sample files are needed. The tests follow the data
 * through its stages: recordings are trimmed and repitched into one buffer per key, notes are cut
 * from those buffers with velocity and release applied, and a callback wraps the snapshot for
 * callers. Unusable input at each stage must give an empty result.
 */
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qv {
namespace {

double frequencyOf(int midi)
{
    // Equal temperament around key 69 at 440 Hz: key 57 is twelve semitones lower, so 220 Hz.
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// A sine at the key's pitch after `silence` seconds of nothing.
RecordedBass::Recording recording(int midi, double rate, double silence)
{
    // Three seconds of zeros; the loop below overwrites them from the end of the silence on.
    RecordedBass::Recording r{midi, std::vector<float>(static_cast<std::size_t>(3 * rate)), rate};
    // The sine's phase counts from here, so it starts at zero without a jump: 0.02 s at 48 kHz is
    // frame 960.
    const auto start = static_cast<std::size_t>(silence * rate);
    for (std::size_t i = start; i < r.samples.size(); ++i)
        r.samples[i] = static_cast<float>(
            0.5 * std::sin(2 * std::numbers::pi * frequencyOf(midi) * static_cast<double>(i - start) / rate));
    return r;
}

// Periods per second between the first and the last upward zero crossing of the first `seconds`.
double measuredFrequency(std::span<const float> samples, double rate, double seconds)
{
    std::vector<std::size_t> crossings;
    // The span must hold at least this many frames, as the loop indexes it without a check.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 1; i < frames; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0)
            crossings.push_back(i);
    }
    if (crossings.size() < 2)
        return 0;
    // Crossings bound whole periods, so n of them span n − 1; the partial periods at either end
    // don't bias the result.
    return static_cast<double>(crossings.size() - 1) * rate
           / static_cast<double>(crossings.back() - crossings.front());
}

TEST(BassSnapshotTest, EveryKeyIsPitchedFromTheNearestRecording)
{
    const std::vector<RecordedBass::Recording> recordings{recording(30, 48000, 0.02),
                                                          recording(50, 48000, 0)};
    const auto snapshot = RecordedBass::make(recordings);
    ASSERT_TRUE(snapshot);
    struct Case {
        int key;
        int from;
    };
    // 40 lies halfway and takes the lower recording; 41 the upper.
    for (const Case c : {Case{24, 30}, Case{30, 30}, Case{40, 30}, Case{41, 50}, Case{60, 50}}) {
        SCOPED_TRACE(c.key);
        const auto samples = snapshot->key(c.key);
        // Guards the measurement below, which reads a full second of the key. The shortest case is
        // key 60, at about 1.68 s.
        ASSERT_GT(samples.size(), 44100u);
        // 0.3 % is about 5 cents, far below the 5.9 % of a semitone, so a neighbouring key's pitch
        // would fail.
        EXPECT_NEAR(measuredFrequency(samples, RecordedBass::rate, 1.0) / frequencyOf(c.key), 1.0, 0.003);
        // Pitching shortens or lengthens the recording by the interval.
        EXPECT_NEAR(static_cast<double>(samples.size()) / RecordedBass::rate,
                    (c.from == 30 ? 2.98 : 3.0) * std::exp2((c.from - c.key) / 12.0), 0.01);
    }
    // The 20 ms of silence before the attack are cut, up to 2 ms before it.
    const auto attack = std::find_if(snapshot->key(30).begin(), snapshot->key(30).end(),
                                     [](float x) { return std::abs(x) >= 0.05F; });
    // The 2 ms are counted back from the first sample reaching 0.05, not from the sine's start,
    // which lies some 15 frames earlier at this pitch.
    EXPECT_NEAR(static_cast<double>(attack - snapshot->key(30).begin()), 0.002 * RecordedBass::rate, 3);
    // Keys 24 and 60 above have samples; one step beyond either end there are none.
    EXPECT_TRUE(snapshot->key(23).empty());
    EXPECT_TRUE(snapshot->key(61).empty());
}

TEST(BassSnapshotTest, NotesAreHeldThenFadedAtTheirVelocity)
{
    const std::vector<RecordedBass::Recording> recordings{recording(40, 44100, 0)};
    const auto snapshot = RecordedBass::make(recordings);
    ASSERT_TRUE(snapshot);
    const auto full = *snapshot->renderNote(40, 100, 0.5, 44100);
    EXPECT_EQ(full.frames(),
              static_cast<std::int64_t>(std::floor((0.5 + RecordedBass::releaseSeconds) * 44100)));
    EXPECT_EQ(full.left, full.right);
    // At velocity 100 the held part is the key's buffer unscaled.
    EXPECT_FLOAT_EQ(full.left[1000], snapshot->key(40)[1000]);
    EXPECT_LT(std::abs(full.left.back()), 0.01F);
    const auto soft = *snapshot->renderNote(40, 50, 0.5, 44100);
    // Velocity scales linearly: 50 gives half the amplitude of 100.
    EXPECT_FLOAT_EQ(soft.left[1000], 0.5F * full.left[1000]);
    // Another rate plays the same pitch for the same time.
    const auto high = *snapshot->renderNote(40, 100, 0.5, 88200);
    EXPECT_EQ(high.frames(),
              static_cast<std::int64_t>(std::floor((0.5 + RecordedBass::releaseSeconds) * 88200)));
    EXPECT_NEAR(measuredFrequency(high.left, 88200, 0.5) / frequencyOf(40), 1.0, 0.003);
    // A note longer than the recording ends with it.
    EXPECT_EQ(snapshot->renderNote(40, 100, 10, 44100)->left.size(), snapshot->key(40).size());
    struct Refused {
        int midi;
        double seconds;
        double rate;
    };
    // A key without samples, a zero rate, a length that is not a number and an infinite rate are
    // each refused on their own.
    for (const Refused r : {Refused{61, 0.5, 44100}, Refused{40, 0.5, 0}, Refused{40, NAN, 44100},
                            Refused{40, 0.5, INFINITY}}) {
        EXPECT_FALSE(snapshot->renderNote(r.midi, 100, r.seconds, r.rate)) << r.midi << " " << r.seconds;
    }
    const auto callback = RecordedBass::renderer(std::make_shared<const RecordedBass>(*snapshot));
    EXPECT_EQ(*callback(40, 100, 0.5, 44100), full);
    // A null snapshot still yields a callable renderer, one that returns no note.
    EXPECT_FALSE(RecordedBass::renderer(nullptr)(40, 100, 0.5, 44100));
}

TEST(BassSnapshotTest, NothingUsableMakesNoSnapshot)
{
    EXPECT_FALSE(RecordedBass::make({}));
    // One recording has a single sample, the other no rate; either being accepted would make a
    // snapshot.
    const std::vector<RecordedBass::Recording> unusable{{40, {0.5F}, 44100}, {41, {0.1F, 0.2F}, 0}};
    EXPECT_FALSE(RecordedBass::make(unusable));
    EXPECT_FALSE(RecordedBass::open("/nonexistent/bass-samples"));
    EXPECT_EQ(RecordedBass::recordingName(28), "E1");
    // Sharps are spelled with an s, and the octave is the key divided by 12, less one: 30 / 12 is
    // 2, so octave 1.
    EXPECT_EQ(RecordedBass::recordingName(30), "Fs1");
    EXPECT_EQ(RecordedBass::recordingName(55), "G3");
}

} // namespace
} // namespace qv
