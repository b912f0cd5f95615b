/*
 * A synthetic take with one pluck that the note list lacks is given to ReattackFinder::find, which
 * should add that note and shorten the one before it. The audio and the notes are built from the
 * same onsets, so the extra pluck at 1.7 s is their one difference in timing. Further tests check
 * which candidates are counted as refused, and that unusable input adds nothing.
 */
#include "TestNotes.h"
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/ReattackFinder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double takeRate = 8000;

// A pluck of 33 or 36 at every detected onset and one of `missed` at 1.7 s that the notes miss.
std::vector<float> pluckedTake(const std::vector<double>& onsets, double missed = 38)
{
    // The missed pluck goes in first, so the size is odd for the first onset and the pitches run
    // 33, 36, 33 and so on. The sort below then puts it in its place in time.
    std::vector<takes::Pluck> plucks{{missed, 1.7}};
    for (const double onset : onsets)
        plucks.push_back({plucks.size() % 2 ? 33.0 : 36.0, onset});
    std::sort(plucks.begin(), plucks.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return takes::take(takeRate, 3.2, plucks);
}

// The length of 0.9 s runs past the next onset when notes are 0.5 s apart, so a shortened note can
// be told from an untouched one. The last argument grows with the onset, for example 0.05 at 0.2 s
// and 0.3 at 1.2 s, which makes the notes distinguishable.
std::vector<TranscribedNote> detected(const std::vector<double>& onsets)
{
    std::vector<TranscribedNote> notes;
    for (const double onset : onsets)
        notes.push_back(takes::testNote(33, onset, 0.9, static_cast<float>(onset / 4)));
    return notes;
}

ReattackFinder::Result find(const std::vector<TranscribedNote>& notes, const std::vector<float>& take,
                            TakeTracker::PitchRange range = {23, 72})
{
    return ReattackFinder::find(notes, take, range, ReattackFinder::Configuration::standard(), takeRate, 440);
}

TEST(ReattackFinderTest, FindsTheMissedPluckInsideAGap)
{
    // The onsets are 0.5 s apart except for the gap from 1.2 to 2.2 s, and the missed pluck at 1.7
    // s halves it.
    const std::vector<double> onsets{0.2, 0.7, 1.2, 2.2, 2.7};
    const auto notes = detected(onsets);
    const auto result = find(notes, pluckedTake(onsets));
    ASSERT_EQ(result.added, 1);
    ASSERT_EQ(result.additions.size(), 1u);
    const auto& addition = result.additions[0];
    EXPECT_NEAR(addition.time, 1.7, 0.04);
    EXPECT_EQ(addition.midiNote, 38);
    EXPECT_GE(addition.before, 0.85f);
    EXPECT_GE(addition.after, 0.85f);
    // The weaker side must still stand at least 0.25 above the minimum between them.
    EXPECT_GE(std::min(addition.before, addition.after) - addition.minimum, 0.25f);
    EXPECT_GE(addition.candidates.size(), 3u);
    EXPECT_TRUE(std::is_sorted(addition.candidates.begin(), addition.candidates.end()));
    ASSERT_EQ(result.notes.size(), 6u);
    const TranscribedNote& added = result.notes[3];
    EXPECT_EQ(added.onset(), addition.time);
    EXPECT_EQ(added.midiNote(), 38);
    // The new note lasts until the next detected onset, and the note before it, which would have
    // ended at 2.1 s, is cut where the new one starts.
    EXPECT_NEAR(added.endTime(), 2.2, 1e-9);
    EXPECT_EQ(added.velocity(), notes[2].velocity()); // the upper median
    EXPECT_GE(added.confidence(), 0.5f);
    EXPECT_NEAR(result.notes[2].endTime(), addition.time, 1e-9);
    EXPECT_EQ(result.rejectedForPitch, 0);
    EXPECT_EQ(result.rejectedForRhythm, 0);
}

TEST(ReattackFinderTest, CountsTheCandidatesItRefuses)
{
    struct Case {
        const char* what;
        std::vector<double> onsets;
        double missed;
        TakeTracker::PitchRange range;
        std::int64_t forPitch, forRhythm;
    };
    // In the first case the neighbouring intervals are 0.3 and 0.4 s, while a note at 1.7 s would
    // make two of 0.5 s. In the second, 45 lies above the range's top of 40. In the third the gap
    // has too few neighbours to compare with, so neither counter moves.
    const Case cases[] = {
        {"off the local rhythm", {0.2, 0.5, 0.8, 1.2, 2.2, 2.5, 2.8}, 38, {23, 72}, 0, 1},
        {"a pitch out of the range", {0.2, 0.7, 1.2, 2.2, 2.7}, 45, {23, 40}, 1, 0},
        {"too few intervals around the gap", {0.2, 1.2, 2.2, 2.7}, 38, {23, 72}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto notes = detected(c.onsets);
        const auto result = find(notes, pluckedTake(c.onsets, c.missed), c.range);
        EXPECT_EQ(result.added, 0);
        EXPECT_TRUE(result.additions.empty());
        EXPECT_EQ(result.rejectedForPitch, c.forPitch);
        EXPECT_EQ(result.rejectedForRhythm, c.forRhythm);
        ASSERT_EQ(result.notes.size(), notes.size());
        // The next onset comes before 0.9 s have passed, so an unchanged duration shows that no
        // note is trimmed when nothing is added.
        EXPECT_EQ(result.notes[0].duration(), 0.9);
    }
}

TEST(ReattackFinderTest, LeavesTheNotesWhenThereIsNothingToMeasure)
{
    const std::vector<double> onsets{0.2, 0.7, 1.2, 2.2, 2.7};
    const auto take = pluckedTake(onsets);
    const auto notes = detected(onsets);
    const auto once = detected({0.2});
    EXPECT_EQ(find(once, take).notes.size(), 1u);
    // 512 samples at 8000 Hz are 0.064 s, which ends before the first onset at 0.2 s.
    EXPECT_EQ(find(notes, std::vector<float>(take.begin(), take.begin() + 512)).added, 0);
    EXPECT_EQ(ReattackFinder::find(notes, take, {23, 72}, {}, 0, 440).added, 0);
    // A step of 0, like the sample rate of 0 above, must lead to a normal return with no
    // additions.
    ReattackFinder::Configuration still;
    still.step = 0;
    EXPECT_EQ(ReattackFinder::find(notes, take, {23, 72}, still, takeRate, 440).added, 0);
}

} // namespace
} // namespace qv
