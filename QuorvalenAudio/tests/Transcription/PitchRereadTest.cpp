/*
 * PitchReread::reread is tested here on synthetic pitch frames that disagree with the pitch
 * written in a short note. A table case sets the readings between two onsets, may alter frames or
 * notes, and then passes the notes in reverse order. A reread note is expected to take the agreed
 * semitone, lose its tab position and appear in the list of changes, while the other notes stay
 * put.
 */
#include "QuorvalenAudio/Transcription/PitchReread.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using TakeTracker::Frame;

// The cents of -12 and the tab position act as markers: the cents must survive a reread, and the
// position must go when the pitch changes.
TranscribedNote shortNote(std::int64_t midi, double onset, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.cents = -12;
    fields.onset = onset;
    fields.duration = 0.2;
    fields.isMuted = muted;
    fields.position = TabPosition{3, 4};
    return TranscribedNote(fields);
}

TEST(PitchRereadTest, AShortNoteTakesTheSemitoneItsClearFramesAgreeOn)
{
    struct Case {
        const char* what;
        std::vector<double> readings; // frames 19, 20 … between the note at 0.2 s and the next at 0.4 s
        // Runs after the default frames and notes are built, so a case needs to state just what
        // differs from them.
        std::function<void(std::vector<Frame>&, std::vector<TranscribedNote>&)> change;
        std::int64_t midi;
    };
    const auto none = [](std::vector<Frame>&, std::vector<TranscribedNote>&) {};
    const Case cases[] = {
        {"three agreeing frames", {40.1, 40.2, 40.3}, none, 40},
        {"spread over more than half a semitone", {40.1, 40.7, 40.3}, none, 41},
        {"two frames", {40.1, 40.2}, none, 41},
        {"frames less clear",
         {40.1, 40.2, 40.3},
         [](auto& frames, auto&) { frames[24].clarity = 0.94f; },
         41},
        {"outside the range", {20.1, 20.2, 20.3}, none, 41},
        {"the next note 0.25 s later",
         {40.1, 40.2, 40.3},
         [](auto&, auto& notes) { notes[1] = shortNote(45, 0.45); },
         41},
        {"muted", {40.1, 40.2, 40.3}, [](auto&, auto& notes) { notes[0] = shortNote(41, 0.2, true); }, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame k lies at 0.032 + 0.01k s, so frame 19 is at 0.222 s and frame 34 at 0.372 s, both
        // inside the first note.
        std::vector<Frame> frames(100);
        for (std::size_t k = 0; k < frames.size(); ++k)
            frames[k] = {0.032 + 0.01 * static_cast<double>(k), -20, 50.0, 0.99f, 0, 0};
        // Clearing the pitch here leaves the readings of the case as the sole evidence for the
        // first note. They go to frames 19, 24 and 29.
        for (std::size_t k = 19; k <= 34; ++k)
            frames[k].midi.reset();
        for (std::size_t k = 0; k < c.readings.size(); ++k)
            frames[19 + 5 * k].midi = c.readings[k];
        // The last note is never reread, though its frames read 50.
        std::vector<TranscribedNote> notes{shortNote(41, 0.2), shortNote(45, 0.4), shortNote(45, 0.8)};
        c.change(frames, notes);
        // Reversed input shows that the result comes back in order of onset, which the indices
        // below rely on.
        std::reverse(notes.begin(), notes.end());
        const auto result = PitchReread::reread(notes, frames, {23, 72});
        ASSERT_EQ(result.notes.size(), 3u);
        EXPECT_EQ(result.notes[0].midiNote(), c.midi);
        EXPECT_EQ(result.notes[0].cents(), -12);
        // In this table an expected 41 means the note was left alone, so its position must still
        // be there.
        EXPECT_EQ(result.notes[0].position().has_value(), c.midi == 41);
        EXPECT_EQ(result.notes[2].midiNote(), 45);
        const auto expected = c.midi == 41 ? std::vector<PitchReread::Change>{}
                                           : std::vector<PitchReread::Change>{{0.2, 41, c.midi}};
        EXPECT_EQ(result.changed, expected);
    }
}

TEST(PitchRereadTest, SortsButOtherwiseLeavesWhatItCannotRead)
{
    // Ten clear frames read a steady 40 under notes written as 41, so an unwanted reread would
    // show up as a change. The later note is passed first to check the sorting.
    std::vector<Frame> frames(10);
    for (std::size_t k = 0; k < frames.size(); ++k)
        frames[k] = {0.01 * static_cast<double>(k), -20, 40.0, 0.99f, 0, 0};
    const std::vector<TranscribedNote> notes{shortNote(41, 0.05), shortNote(41, 0.0)};
    const auto result = PitchReread::reread(notes, frames, {23, 72});
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_EQ(result.notes[0].id(), notes[1].id());
    EXPECT_TRUE(result.changed.empty());
}

} // namespace
} // namespace qv
