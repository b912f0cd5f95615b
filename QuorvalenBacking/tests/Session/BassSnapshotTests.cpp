/*
 * Renders single bass notes from a synthetic recording and checks their length and level. The
 * recording is a ramp in which sample i holds i / 1000, so an output value reveals the position it
 * was read from. Lengths are tested first, by table, then chosen samples for interpolation, fade,
 * velocity and pitch.
 */
#include "QuorvalenBacking/Session/BassSnapshot.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A ramp recording of `size` samples, key 40 at `ratio`, at 1000 Hz.
BassSnapshot rampSnapshot(std::size_t size, float ratio = 1)
{
    BassSnapshot snapshot;
    snapshot.sampleRate = 1000;
    std::vector<float> ramp(size);
    for (std::size_t i = 0; i < size; ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    // Key 40 alone gets a recording, so asking for key 41 tests the missing one.
    snapshot.notes[40] = {std::make_shared<const std::vector<float>>(std::move(ramp)), ratio};
    return snapshot;
}

TEST(BassSnapshotTest, NotesHoldTheirLengthThenFadeOverFortyMilliseconds)
{
    const struct {
        const char* name;
        std::size_t recording;
        int midi;
        double seconds;
        double rate;
        float ratio;
        std::optional<std::size_t> length;
    } cases[] = {
        {"held then faded", 1000, 40, 0.1, 1000, 1, 140},
        {"twice the rate reads half as far", 1000, 40, 0.1, 2000, 1, 280},
        {"nothing held: the fade alone", 1000, 40, 0, 1000, 1, 40},
        {"an octave up runs out at half the recording", 1000, 40, 1.0, 1000, 2, 499},
        {"the recording runs out inside the fade", 120, 40, 0.1, 1000, 1, 118},
        {"the recording runs out before the note's end", 50, 40, 0.1, 1000, 1, 48},
        {"three samples give one to read", 3, 40, 0.1, 1000, 1, 1},
        {"no recording of the key", 1000, 41, 0.1, 1000, 1, std::nullopt},
        {"a recording of one sample", 1, 40, 0.1, 1000, 1, std::nullopt},
        {"two samples leave nothing to read between", 2, 40, 0.1, 1000, 1, std::nullopt},
        {"an octave up needs two plus two samples", 3, 40, 0.1, 1000, 2, std::nullopt},
    };
    // Held time plus fade gives 100 + 40 = 140 samples at 1000 Hz. Where the recording is shorter,
    // the expected length is (size - 2) / step: 118 for 120 samples, and (1000 - 2) / 2 = 499 an
    // octave up. A length of zero means no note.
    for (const auto& c : cases) {
        const auto note = rampSnapshot(c.recording, c.ratio).renderNote(c.midi, 127, c.seconds, c.rate);
        ASSERT_EQ(note.has_value(), c.length.has_value()) << c.name;
        if (note) {
            EXPECT_EQ(note->size(), *c.length) << c.name;
        }
    }
    // Full level while held, read between samples, the fade falling to 1/40, the velocity scaling.
    const auto note = rampSnapshot(1000).renderNote(40, 127, 0.1, 2000).value();
    // At 2000 Hz a step is half a recorded sample, so index 3 reads position 1.5, midway between
    // 0.001 and 0.002.
    EXPECT_FLOAT_EQ(note[3], 0.0015f);
    // The last sample: 200 are held and 80 fade, so index 279 is 79 steps into the fade with 1/80
    // of the level left, read at position 139.5.
    EXPECT_FLOAT_EQ(note[279], 0.1395f / 80);
    const auto soft = rampSnapshot(1000).renderNote(40, 64, 0.1, 1000).value();
    EXPECT_FLOAT_EQ(soft[50], 0.05f * 64 / 127);
    const auto silent = rampSnapshot(1000).renderNote(40, 0, 0.1, 1000).value();
    // Velocity 0 still gives a note of full length, filled with zeros, and not a missing one.
    EXPECT_EQ(silent, std::vector<float>(140, 0.0f));
    // With nothing held the fade starts at full level.
    const auto tail = rampSnapshot(1000).renderNote(40, 127, 0, 1000).value();
    EXPECT_FLOAT_EQ(tail[10], 0.010f * 30 / 40);
    // An octave up reads every second sample.
    const auto octave = rampSnapshot(1000, 2).renderNote(40, 127, 1.0, 1000).value();
    EXPECT_FLOAT_EQ(octave[100], 0.2f);
}

} // namespace
} // namespace qv
