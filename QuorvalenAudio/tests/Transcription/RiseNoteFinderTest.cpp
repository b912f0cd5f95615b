/*
 * Checks that RiseNoteFinder turns an unnoticed steep rise in level with a clear pitch into a
 * note, or moves a nearby note of that pitch back to it. RisingTake builds synthetic tracker
 * frames and the notes already known, leaving out the one at 0.8 s. The table test changes a fresh
 * take for each row, runs the finder and compares the counts, the order and the note that now
 * starts at 0.8 s. A second test covers input that must add nothing.
 */
#include "TestNotes.h"

#include "QuorvalenAudio/Transcription/RiseNoteFinder.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using TakeTracker::Frame;

// Two seconds: a 33 at 0.2 s, a 45 at 1.4 s and, unnoticed, a clear 40 rising at 0.8 s.
struct RisingTake {
    std::vector<Frame> frames;
    std::vector<TranscribedNote> notes;

    RisingTake() : frames(200)
    {
        // Frame k lies at k times 10 ms, so index 80 is 0.8 s and the 200 frames span two seconds.
        // Everything starts as silence without a pitch.
        for (std::size_t k = 0; k < frames.size(); ++k)
            frames[k] = {0.01 * static_cast<double>(k), -80, std::nullopt, 0, 0, 0};
        sound(20, 60, 33);
        sound(80, 120, 40);
        sound(140, 180, 45);
        play(33, 0.2, 0.4, 0.3f);
        play(45, 1.4, 0.4, 0.9f);
    }

    // Fills the frames from `first` up to but not including `last` and keeps their times, so a
    // later call can overwrite part of an earlier sound.
    void sound(std::size_t first, std::size_t last, double midi, float clarity = 0.95f, double level = -20)
    {
        for (std::size_t k = first; k < last; ++k)
            frames[k] = {frames[k].time, level, midi, clarity, 0, 0};
    }

    // The silence before the rise at 0.8 s lies at `level`.
    void raiseFloor(double level)
    {
        // Taking the maximum leaves the 33, which sounds at -20 dB from 0.2 to 0.6 s, as loud as
        // it was; only quieter frames are lifted.
        for (std::size_t k = 0; k < 80; ++k)
            frames[k].level = std::max(frames[k].level, level);
    }

    void play(std::int64_t midi, double onset, double duration, float velocity = 0.5f)
    {
        notes.push_back(takes::testNote(midi, onset, duration, velocity));
    }
};

TEST(RiseNoteFinderTest, AddsAClearPitchAfterASteepRiseOrMovesTheNoteItBelongsTo)
{
    struct Case {
        const char* what;
        std::function<void(RisingTake&)> change;
        std::size_t added, advanced;
        std::int64_t midi;
        double duration; // of the note that now starts at 0.8 s
    };
    // An added note lasts until the next onset: 1.4 - 0.8 = 0.6 s, or 1.05 - 0.8 = 0.25 s. An
    // advanced note keeps its end instead, so 1.0 + 0.3 - 0.8 = 0.5 s.
    const Case cases[] = {
        {"a rise", [](RisingTake&) {}, 1, 0, 40, 0.6},
        {"a rise of exactly 10 dB", [](RisingTake& take) { take.raiseFloor(-30); }, 1, 0, 40, 0.6},
        {"a rise of 9.9 dB", [](RisingTake& take) { take.raiseFloor(-29.9); }, 0, 0, 0, 0},
        {"a spread of exactly half a semitone",
         [](RisingTake& take) {
             for (std::size_t k = 80; k < 90; ++k)
                 take.frames[k].midi = k % 2 ? 39.75 : 40.25;
         },
         1, 0, 40, 0.6},
        {"a wider spread",
         [](RisingTake& take) {
             for (std::size_t k = 80; k < 120; k += 4)
                 take.frames[k].midi = 40.6;
         },
         0, 0, 0, 0},
        {"the pitch clear only after 140 ms", [](RisingTake& take) { take.sound(80, 94, 40, 0.5f); }, 0, 0, 0,
         0},
        {"too quiet", [](RisingTake& take) { take.sound(80, 120, 40, 0.95f, -32.1); }, 0, 0, 0, 0},
        {"another note 90 ms after the rise", [](RisingTake& take) { take.play(45, 0.89, 0.3); }, 0, 0, 0, 0},
        {"a note of the pitch 0.2 s after the rise", [](RisingTake& take) { take.play(40, 1.0, 0.3); }, 0, 1,
         40, 0.5},
        {"a note of the pitch 0.25 s after the rise", [](RisingTake& take) { take.play(40, 1.05, 0.3); }, 1,
         0, 40, 0.25},
        {"a second jump before the note of the pitch",
         [](RisingTake& take) {
             take.play(40, 1.0, 0.3);
             // The level steps up by 5 dB at 0.95 s, between the rise and the note at 1.0 s. That
             // note then keeps its own attack, and a separate one is added at 0.8 s.
             take.sound(95, 120, 40, 0.95f, -15);
         },
         1, 0, 40, 0.2},
        {"another pitch 0.15 s after the rise", [](RisingTake& take) { take.play(45, 0.95, 0.3); }, 1, 0, 40,
         0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RisingTake take;
        c.change(take);
        // The notes go in latest first, so the sorted result checked below can't simply be the
        // input order.
        std::reverse(take.notes.begin(), take.notes.end());
        const auto result = RiseNoteFinder::find(take.notes, take.frames, {23, 72});
        EXPECT_EQ(result.added.size(), c.added);
        EXPECT_EQ(result.advanced.size(), c.advanced);
        EXPECT_EQ(result.notes.size(), take.notes.size() + c.added);
        EXPECT_TRUE(std::is_sorted(result.notes.begin(), result.notes.end(),
                                   [](const auto& a, const auto& b) { return a.onset() < b.onset(); }));
        const auto moved = std::find_if(result.notes.begin(), result.notes.end(),
                                        [](const auto& note) { return note.onset() == 0.8; });
        ASSERT_EQ(moved != result.notes.end(), c.added + c.advanced > 0);
        if (moved == result.notes.end())
            continue;
        EXPECT_EQ(moved->midiNote(), c.midi);
        EXPECT_NEAR(moved->duration(), c.duration, 1e-9);
        if (c.added) {
            EXPECT_EQ(result.added[0].time, 0.8);
            EXPECT_EQ(result.added[0].midi, c.midi);
            std::vector<float> velocities;
            for (const auto& note : take.notes)
                velocities.push_back(note.velocity());
            std::sort(velocities.begin(), velocities.end());
            // The new note borrows the median velocity, the upper middle for an even count: of 0.3
            // and 0.9 it is 0.9.
            EXPECT_EQ(moved->velocity(), velocities[velocities.size() / 2]);
            EXPECT_EQ(moved->confidence(), 0.8f);
        } else {
            EXPECT_NEAR(result.advanced[0].from, 1.0, 1e-9);
            const auto note = std::find_if(take.notes.begin(), take.notes.end(),
                                           [](const auto& played) { return played.onset() == 1.0; });
            EXPECT_EQ(moved->id(), note->id());
        }
    }
}

TEST(RiseNoteFinderTest, TenFramesOrOnlyMutedNotesChangeNothing)
{
    RisingTake take;
    auto ten = take.frames;
    ten.resize(10);
    EXPECT_TRUE(RiseNoteFinder::find(take.notes, ten, {23, 72}).added.empty());
    // The rise at 0.8 s is still in the frames here, but with every known note muted it must not
    // add one.
    std::vector<TranscribedNote> muted;
    for (const auto& note : take.notes)
        muted.push_back(note.withMuted(true));
    EXPECT_TRUE(RiseNoteFinder::find(muted, take.frames, {23, 72}).added.empty());
}

} // namespace
} // namespace qv
