/*
 * ReleaseNoteFilter::filter is tested on hand-made level and clarity frames with a few notes
 * placed over them. It should remove a note that merely marks the release of the one before, or
 * that repeats its pitch inside a steady sound. Take starts silent; a test first paints sound into
 * it, then plays notes and finally filters. The decisions list the measurements behind each
 * verdict, so the tests check these as well as the notes that are left.
 */
#include "QuorvalenAudio/Transcription/ReleaseNoteFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qv {
namespace {

using TakeTracker::Frame;

struct Take {
    std::vector<Frame> frames;
    std::vector<TranscribedNote> notes;
    ReleaseNoteFilter::Configuration configuration;

    Take() : frames(200)
    {
        // Two seconds of silence in steps of 10 ms, so frame k is at k / 100 s and frame 60
        // matches an onset at 0.6 s.
        for (std::size_t k = 0; k < frames.size(); ++k)
            frames[k] = {0.01 * static_cast<double>(k), -80, std::nullopt, 0, 0, 0};
    }

    // Fills the frames from first up to but not including last. The pitch is 40 throughout, and a
    // later call overwrites an earlier one where they overlap.
    void sound(std::size_t first, std::size_t last, double level, float clarity = 0.99f)
    {
        for (std::size_t k = first; k < last; ++k)
            frames[k] = {frames[k].time, level, 40.0, clarity, 0, 0};
    }

    void play(std::int64_t midi, double onset, bool muted = false)
    {
        TranscribedNote::Fields fields;
        fields.id = Uuid::random();
        fields.midiNote = midi;
        fields.onset = onset;
        fields.duration = 0.3;
        fields.isMuted = muted;
        notes.emplace_back(fields);
    }
};

TEST(ReleaseNoteFilterTest, RemovesNotesAtAReleaseAndInsideASustainedNote)
{
    struct Case {
        const char* what;
        std::function<void(Take&)> build; // the first note is a 40 at 0.2 s
        bool removed;
    };
    // The sound runs from 0.2 s to the given time, and a 45 begins just where it stops. Rounding
    // keeps a product slightly below a whole number from losing a frame.
    const auto released = [](double at) {
        return [at](Take& take) {
            take.sound(20, static_cast<std::size_t>(std::llround(at * 100)), -20);
            take.play(45, at);
        };
    };
    const auto sustained = [](Take& take) {
        take.sound(20, 100, -20);
        take.play(40, 0.6);
    };
    // Each kept case changes one thing from a removed one. The rise to -17.9 is 2.1 dB above the
    // sounding level of -20, and the fall to -32 is 12 dB. For the repeated pitch, a single frame
    // at clarity 0.97 in place of 0.99 is enough to keep the note.
    const Case cases[] = {
        {"another pitch where the note is released", released(0.6), true},
        {"the release 0.1 s after the note", released(0.3), false},
        {"a release that rises",
         [&](Take& take) {
             released(0.6)(take);
             take.frames[62].level = -17.9;
         },
         false},
        {"a fall of only 12 dB",
         [&](Take& take) {
             released(0.6)(take);
             take.sound(60, 200, -32, 0.1f);
         },
         false},
        {"the same pitch inside a sustained note", sustained, true},
        {"… without a clarity floor",
         [&](Take& take) {
             sustained(take);
             take.configuration.samePitchClarityFloor.reset();
         },
         false},
        {"… where the pitch wavers",
         [&](Take& take) {
             sustained(take);
             take.frames[60].clarity = 0.97f;
         },
         false},
        {"… muted",
         [](Take& take) {
             take.sound(20, 100, -20);
             take.play(40, 0.6, true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Take take;
        c.build(take);
        take.play(40, 0.2);
        // After this the 40 at 0.2 s comes first and the note of the case second, so take.notes[1]
        // below is the one being judged. The 33 at 1.5 s is added last to give a second decision.
        std::reverse(take.notes.begin(), take.notes.end()); // sorted by the filter
        take.play(33, 1.5);
        const auto result = ReleaseNoteFilter::filter(take.notes, take.frames, take.configuration);
        // Three notes give two decisions, since the first has no earlier note to be judged
        // against.
        ASSERT_EQ(result.decisions.size(), 2u);
        const auto& decision = result.decisions[0];
        EXPECT_EQ(decision.time, take.notes[1].onset());
        EXPECT_EQ(decision.previousMidi, 40);
        EXPECT_NEAR(decision.gap, take.notes[1].onset() - 0.2, 1e-9);
        EXPECT_EQ(decision.removed, c.removed);
        EXPECT_EQ(result.removed.size(), c.removed ? 1u : 0u);
        EXPECT_EQ(result.notes.size(), c.removed ? 2u : 3u);
        EXPECT_EQ(result.notes.front().onset(), 0.2);
        // The note after a removed one is judged against the note kept before it.
        EXPECT_EQ(result.decisions[1].previousMidi, c.removed ? 40 : take.notes[1].midiNote());
    }
}

TEST(ReleaseNoteFilterTest, MeasuresTheRiseAndTheFallAroundTheOnset)
{
    // The level is -20 before the onset and -40 after it, with one frame at -19. That makes the
    // rise -19 + 20 = 1 dB and the fall -40 + 20 = -20 dB.
    Take take;
    take.sound(20, 60, -20);
    take.sound(60, 200, -40, 0.5f);
    take.frames[61].level = -19;
    take.play(40, 0.2);
    take.play(45, 0.6);
    const auto result = ReleaseNoteFilter::filter(take.notes, take.frames);
    ASSERT_EQ(result.decisions.size(), 1u);
    const auto& decision = result.decisions[0];
    EXPECT_NEAR(decision.rise, 1, 1e-9);   // highest of 0.59 … 0.64 over the mean of 0.56 … 0.59
    EXPECT_NEAR(decision.fall, -20, 1e-9); // mean of 0.67 … 0.69
    EXPECT_EQ(decision.clarity, 0.5f);
    EXPECT_TRUE(decision.removed);
    ASSERT_EQ(result.removed.size(), 1u);
    EXPECT_EQ(result.removed[0].time, 0.6);
    EXPECT_EQ(result.removed[0].midi, 45);
}

TEST(ReleaseNoteFilterTest, TenFramesChangeNothing)
{
    Take take;
    // The ten frames end at 0.09 s and cover both onsets. The notes are still sorted, but none is
    // judged.
    take.frames.resize(10);
    take.play(45, 0.06);
    take.play(40, 0.02);
    const auto result = ReleaseNoteFilter::filter(take.notes, take.frames);
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_EQ(result.notes[0].onset(), 0.02);
    EXPECT_TRUE(result.decisions.empty());
}

} // namespace
} // namespace qv
