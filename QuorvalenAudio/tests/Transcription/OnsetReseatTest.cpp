/*
 * Checks the correction that moves a note's onset to the moment its sound really rises. One
 * synthetic take has a note placed 50 ms too early; each case alters its frames or notes, then
 * looks at which onsets moved and how the durations around them changed. The notes are passed out
 * of order, and the results are read in order of onset.
 */
#include "QuorvalenAudio/Transcription/OnsetReseat.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using TakeTracker::Frame;

// A 33 from 0.0 s ending at 0.3 s, where the detector fired for a 40 whose attack (a rise of
// 14 dB) comes only at 0.35 s, after 50 ms of fading confusion.
struct EarlyTake {
    // One frame per 10 ms, so index 30 is 0.30 s and index 35 is 0.35 s.
    std::vector<Frame> frames;
    std::vector<TranscribedNote> notes;

    EarlyTake() : frames(100)
    {
        for (std::size_t k = 0; k < frames.size(); ++k)
            frames[k] = {0.01 * static_cast<double>(k), -20, 33.0, 0.95f, 0, 0};
        // The level fades from -28 to -32 dB with no pitch, so the jump to -18 at frame 35 makes
        // the 14 dB.
        for (std::size_t k = 30; k < 35; ++k)
            frames[k] = {frames[k].time, -28 - static_cast<double>(k - 30), std::nullopt, 0.5f, 0, 0};
        for (std::size_t k = 35; k < 80; ++k)
            frames[k] = {frames[k].time, -18, 40.0, 0.95f, 0, 0};
        notes = {note(33, 0.0, 0.3), note(40, 0.3, 0.5)};
    }

    static TranscribedNote note(std::int64_t midi, double onset, double duration)
    {
        TranscribedNote::Fields fields;
        fields.id = Uuid::random();
        fields.midiNote = midi;
        fields.onset = onset;
        fields.duration = duration;
        return TranscribedNote(fields);
    }

    void before(std::optional<double> midi, float clarity)
    {
        // Changes pitch and clarity but not the level, so the rise stays where it was.
        for (std::size_t k = 30; k < 35; ++k) {
            frames[k].midi = midi;
            frames[k].clarity = clarity;
        }
    }
};

TEST(OnsetReseatTest, MovesAnOnsetThatCameBeforeItsNotesRise)
{
    struct Case {
        const char* what;
        std::function<void(EarlyTake&)> change;
        bool moved;
        double previousDuration, duration;
    };
    // A move keeps the note's end: 0.3 + 0.5 = 0.35 + 0.45. The previous note is stretched to 0.35
    // if it touched the old onset, but one ending at 0.29 keeps its gap. A note of 0.03 s would
    // end before its new onset, so it is left with 0.02 s. Its own pitch before the rise means the
    // note was already sounding, and the onset stays.
    const Case cases[] = {
        {"unclear before the rise", [](EarlyTake&) {}, true, 0.35, 0.45},
        {"another pitch before the rise", [](EarlyTake& take) { take.before(33.0, 0.95f); }, true, 0.35,
         0.45},
        {"its own pitch before the rise", [](EarlyTake& take) { take.before(40.0, 0.95f); }, false, 0.3, 0.5},
        {"another pitch after the rise",
         [](EarlyTake& take) {
             for (std::size_t k = 35; k < 80; ++k)
                 take.frames[k].midi = 45.0;
         },
         false, 0.3, 0.5},
        {"no rise",
         [](EarlyTake& take) {
             for (std::size_t k = 35; k < 80; ++k)
                 take.frames[k].level = -29;
         },
         false, 0.3, 0.5},
        {"a previous note ending 10 ms before",
         [](EarlyTake& take) { take.notes[0] = EarlyTake::note(33, 0.0, 0.29); }, true, 0.29, 0.45},
        {"a note shorter than the shift",
         [](EarlyTake& take) { take.notes[1] = EarlyTake::note(40, 0.3, 0.03); }, true, 0.35, 0.02},
        {"a window of three frames",
         [](EarlyTake& take) { take.notes.push_back(EarlyTake::note(45, 0.36, 0.2)); }, false, 0.3, 0.5},
        {"a rest", [](EarlyTake& take) { take.notes[1] = TranscribedNote::rest(0.3, 0.5); }, false, 0.3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EarlyTake take;
        c.change(take);
        // Latest first, so the indices below hold only if reseat sorts by onset.
        std::reverse(take.notes.begin(), take.notes.end());
        const auto result = OnsetReseat::reseat(take.notes, take.frames);
        ASSERT_EQ(result.notes.size(), take.notes.size());
        EXPECT_EQ(result.moved.size(), c.moved ? 1u : 0u);
        EXPECT_NEAR(result.notes[0].duration(), c.previousDuration, 1e-9);
        EXPECT_NEAR(result.notes[1].onset(), c.moved ? 0.35 : 0.3, 1e-9);
        EXPECT_NEAR(result.notes[1].duration(), c.duration, 1e-9);
        if (c.moved) {
            // The old onset is reported as given, hence the exact comparison; the new one is a
            // computed frame time.
            EXPECT_EQ(result.moved[0].from, 0.3);
            EXPECT_NEAR(result.moved[0].to, 0.35, 1e-9);
        }
    }
}

TEST(OnsetReseatTest, FourFramesAreNoProfile)
{
    EarlyTake take;
    take.frames.resize(4);
    // With too few frames nothing moves, yet the notes still come back sorted.
    const auto result = OnsetReseat::reseat({take.notes[1], take.notes[0]}, take.frames);
    EXPECT_TRUE(result.moved.empty());
    EXPECT_EQ(result.notes[0].onset(), 0.0);
}

} // namespace
} // namespace qv
