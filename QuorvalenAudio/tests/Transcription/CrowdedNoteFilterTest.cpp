/*
 * Checks that a note of low confidence is removed when the next one follows much sooner than the
 * take's usual spacing. Takes are built on a regular 0.25 s step with one early follower, and both
 * the confidence ceiling and the spacing ratio are probed on either side of their limits.
 */
#include "QuorvalenAudio/Transcription/CrowdedNoteFilter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TranscribedNote note(double onset, float confidence)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.onset = onset;
    fields.duration = 0.1;
    fields.confidence = confidence;
    return TranscribedNote(fields);
}

// Notes 0.25 s apart, one of them (at `crowded`) followed after only 0.05 s.
std::vector<TranscribedNote> take(std::size_t count, std::size_t crowded, float confidence)
{
    std::vector<TranscribedNote> notes;
    for (std::size_t k = 0; k < count; ++k) {
        // These notes are unsure too, at 0.5, so their regular spacing is what keeps them.
        notes.push_back(note(0.25 * static_cast<double>(k), 0.5f));
        if (k == crowded)
            notes.push_back(note(0.25 * static_cast<double>(k + 1) - 0.05, confidence));
    }
    return notes;
}

TEST(CrowdedNoteFilterTest, RemovesUnsureNotesFollowedMuchSoonerThanUsual)
{
    struct Case {
        const char* what;
        std::vector<TranscribedNote> notes;
        std::int64_t removed;
    };
    // Index 99 is past the end, so no crowded note is inserted. The note appended 0.01 s after the
    // last makes that one crowded; the newcomer has no follower and stays, despite its 0.1.
    std::vector<TranscribedNote> lastCrowded = take(9, 99, 0.5f);
    lastCrowded.push_back(note(lastCrowded.back().onset() + 0.01, 0.1f));
    const Case cases[] = {
        {"unsure", take(9, 4, 0.69f), 1},
        {"sure enough", take(9, 4, 0.7f), 0},
        {"seven notes", take(6, 2, 0.1f), 0},
        {"the last note", lastCrowded, 1},
        {"all at once", std::vector<TranscribedNote>(9, note(1.0, 0.1f)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = CrowdedNoteFilter::filter(c.notes);
        EXPECT_EQ(result.removed, c.removed);
        ASSERT_EQ(result.notes.size(), c.notes.size() - static_cast<std::size_t>(c.removed));
        EXPECT_EQ(result.notes.back().id(), c.notes.back().id());
    }
}

TEST(CrowdedNoteFilterTest, TheRatioAndCeilingAreTheCallers)
{
    const auto notes = take(9, 4, 0.69f);
    EXPECT_EQ(CrowdedNoteFilter::filter(notes, 0.6f, 0.42).removed, 0);
    EXPECT_EQ(CrowdedNoteFilter::filter(notes, 0.7f, 0.19).removed, 0); // threshold 0.0475 s
    // The threshold is now 0.21 × 0.25 = 0.0525 s, just above the 0.05 s gap.
    EXPECT_EQ(CrowdedNoteFilter::filter(notes, 0.7f, 0.21).removed, 1);
}

} // namespace
} // namespace qv
