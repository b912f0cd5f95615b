/*
 * Checks that a beat the notes missed is filled when the audio shows the same pitch struck again
 * there. The tests share one synthetic take and pass note lists with a hole at 1.7 s, then look at
 * the added note, the shortened one before it and the figures kept for the addition. The refusals
 * must leave both the number of notes and their durations untouched.
 */
#include "TestNotes.h"
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/GridFiller.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double fillRate = 8000;

// Plucks on every beat of 0.5 s; the one at 1.7 s strikes the 38 of 1.2 s again and the
// notes miss it.
const std::vector<float>& restruckTake()
{
    // Rendered on first use and then shared by the tests, which is why it is handed out as a const
    // reference.
    static const auto take =
        takes::take(fillRate, 3.2, {{33, 0.2}, {36, 0.7}, {38, 1.2}, {38, 1.7}, {33, 2.2}, {36, 2.7}});
    return take;
}

std::vector<TranscribedNote> onBeats(const std::vector<double>& onsets)
{
    std::vector<TranscribedNote> notes;
    // Velocity is a tenth of the onset, so it tells the notes apart: the one at 1.2 s has 0.12.
    for (const double onset : onsets)
        notes.push_back(takes::testNote(38, onset, 0.45, static_cast<float>(onset / 10)));
    return notes;
}

GridFiller::Result fill(const std::vector<TranscribedNote>& notes, double beat = 0.5,
                        NoteSegmenter::PitchRange range = {23, 72})
{
    return GridFiller::fill(notes, restruckTake(), range, GridFiller::Configuration::standard(), fillRate,
                            beat, 440);
}

TEST(GridFillerTest, FillsTheBeatWhereTheSameNoteWasStruckAgain)
{
    auto notes = onBeats({0.2, 0.7, 1.2, 2.2, 2.7});
    notes[2] = notes[2].withDuration(0.9); // rings on over the missed beat
    const auto result = fill(notes);
    ASSERT_EQ(result.added, 1);
    ASSERT_EQ(result.additions.size(), 1u);
    const auto& addition = result.additions[0];
    EXPECT_NEAR(addition.time, 1.7, 0.02);
    EXPECT_EQ(addition.midiNote, 38);
    // Whatever is measured here has to dip between the old note and the new strike, by at least
    // 0.25 below the lower of its two sides.
    EXPECT_GE(std::min(addition.before, addition.after) - addition.minimum, 0.25f);
    EXPECT_GE(addition.candidates.size(), 3u);
    ASSERT_EQ(result.notes.size(), 6u);
    const TranscribedNote& added = result.notes[3];
    EXPECT_EQ(added.onset(), addition.time);
    EXPECT_EQ(added.midiNote(), 38);
    // The new note takes its velocity from the note it repeats, the one at 1.2 s.
    EXPECT_EQ(added.velocity(), notes[2].velocity());
    EXPECT_FALSE(added.isMuted());
    EXPECT_NEAR(result.notes[2].endTime(), addition.time, 1e-9); // cut where the new note begins
    EXPECT_EQ(result.notes[0].duration(), 0.45);
}

TEST(GridFillerTest, LeavesTheNotesWhenTheGridOrTheReadingFails)
{
    struct Case {
        const char* what;
        std::vector<double> onsets;
        double beat;
        NoteSegmenter::PitchRange range;
    };
    // Three notes are too few, even with beats missing between them. The note at 1.74 s is 40 ms
    // from the empty beat and blocks it. A range ending at 37 shuts out the 38 that would be read.
    const Case cases[] = {
        {"three notes", {0.2, 1.2, 2.2}, 0.5, {23, 72}},
        {"no beat", {0.2, 0.7, 1.2, 2.2, 2.7}, 0, {23, 72}},
        {"a note near the point", {0.2, 0.7, 1.2, 1.74, 2.2, 2.7}, 0.5, {23, 72}},
        {"a reading out of the range", {0.2, 0.7, 1.2, 2.2, 2.7}, 0.5, {23, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto notes = onBeats(c.onsets);
        const auto result = fill(notes, c.beat, c.range);
        EXPECT_EQ(result.added, 0);
        EXPECT_TRUE(result.additions.empty());
        ASSERT_EQ(result.notes.size(), notes.size());
        for (std::size_t k = 0; k < notes.size(); ++k)
            EXPECT_EQ(result.notes[k].duration(), 0.45);
    }
}

} // namespace
} // namespace qv
