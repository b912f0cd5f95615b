/*
 * Checks that SecondPass measures the pitch of detected notes again from the samples and rewrites
 * only what the new estimate justifies. Each case detects its notes as 40 with a low confidence,
 * sounds one steady tone of a chosen pitch under them and looks at the first note of the outcome.
 * A second test covers input that leaves nothing to measure.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/SecondPass.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double passRate = 8000;

TranscribedNote detectedNote(std::int64_t midi, double onset)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = 0.5;
    fields.confidence = 0.3f;
    fields.velocity = 0.7f;
    return TranscribedNote(fields);
}

// One second of a pure tone of fractional MIDI `midi`.
std::vector<float> tone(double midi)
{
    return takes::sine(takes::frequencyOf(midi), passRate, static_cast<std::size_t>(passRate));
}

TEST(SecondPassTest, MeasuresEachNoteAgainOverALongerWindow)
{
    struct Case {
        const char* what;
        double sounding;
        std::vector<double> onsets;
        NoteSegmenter::PitchRange range;
        std::int64_t midi, cents, corrected, reviewed;
    };
    // A tone of 40.45 rounds to 40, which lies below a range starting at 41, so the note is
    // reviewed but left alone. With onsets at 0.2 and 0.4 s the first note has too little room
    // before the next, and the one correction counted is that of the second. An onset at 0.78 s
    // leaves 0.22 s of signal, too little for a review.
    const Case cases[] = {
        {"another semitone", 41, {0.2}, {23, 72}, 41, 0, 1, 1},
        {"the cents only", 40.3, {0.2}, {23, 72}, 40, 30, 0, 1},
        {"just below the range", 40.45, {0.2}, {41, 72}, 40, 0, 0, 1},
        {"the next note 0.2 s later", 41, {0.2, 0.4}, {23, 72}, 40, 0, 1, 1},
        {"too near the end", 41, {0.78}, {23, 72}, 40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TranscribedNote> notes;
        for (const double onset : c.onsets)
            notes.push_back(detectedNote(40, onset));
        const auto outcome = SecondPass::review(notes, tone(c.sounding), c.range, passRate, 440);
        EXPECT_EQ(outcome.corrected, c.corrected);
        EXPECT_EQ(outcome.reviewed, c.reviewed);
        ASSERT_EQ(outcome.notes.size(), notes.size());
        const TranscribedNote& note = outcome.notes[0];
        EXPECT_EQ(note.id(), notes[0].id());
        EXPECT_EQ(note.midiNote(), c.midi);
        EXPECT_NEAR(static_cast<double>(note.cents()), static_cast<double>(c.cents), 2);
        const bool rewritten = c.midi != 40 || c.cents != 0;
        // Confidence starts at 0.3, so a value above 0.9 shows that the note was rewritten, even
        // if only its cents changed.
        EXPECT_EQ(note.confidence() > 0.9f, rewritten); // the estimate's clarity
        EXPECT_EQ(note.velocity(), 0.7f);
    }
}

TEST(SecondPassTest, NeedsNotesARateAndSomeSignal)
{
    const std::vector<TranscribedNote> notes{detectedNote(40, 0.0)};
    EXPECT_EQ(SecondPass::review(notes, tone(41), {23, 72}, 0, 440).reviewed, 0);
    // 64 samples at 8000 Hz are just 8 ms of signal.
    EXPECT_EQ(SecondPass::review(notes, std::vector<float>(64, 0.1f), {23, 72}, passRate, 440).reviewed, 0);
    EXPECT_TRUE(SecondPass::review({}, tone(41), {23, 72}, passRate, 440).notes.empty());
}

} // namespace
} // namespace qv
