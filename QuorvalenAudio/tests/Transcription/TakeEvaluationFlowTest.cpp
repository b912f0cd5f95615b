/*
 * Carries one rendered bass line from samples to scores: capture, the three analysis stages, then
 * an evaluation against the same line as reference. The line is scored twice, once against a
 * reference timed in seconds and once against one written in quarter notes, which also needs the
 * rhythm's times and the beat. Since `flowLine` feeds both the rendering and the references, each
 * lost, added or misplaced note shows up in the counts.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"
#include "QuorvalenAudio/Transcription/TakeEvaluation.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double flowRate = 48000;
constexpr double flowBeat = 0.5;
constexpr double flowSeconds = 4.6;
constexpr NoteSegmenter::PitchRange flowRange{28, 67};

// A line on the beats of 0.5 s, as written: onsets in quarter notes from the first.
const std::vector<takes::Pluck> flowLine{{33, 0.5}, {36, 1.0}, {38, 1.5}, {40, 2.0},
                                         {38, 2.5}, {36, 3.0}, {33, 3.5}, {31, 4.0}};

// A timed reference keeps the onsets in seconds. A written one counts quarter notes from the first
// note: the pluck at 1.0 s becomes (1.0 - 0.5) / 0.5 = 1.
ReferenceScore::Reference writtenLine(bool timed)
{
    ReferenceScore::Reference reference{{}, timed, timed ? "line.txt" : "line.musicxml"};
    for (const auto& pluck : flowLine) {
        ReferenceScore::Note note;
        note.onset = timed ? pluck.start : (pluck.start - flowLine.front().start) / flowBeat;
        note.pitch = static_cast<std::int64_t>(pluck.midi);
        reference.notes.push_back(note);
    }
    return reference;
}

// The rendered line through the capture, the three analysis stages and both evaluations.
TEST(TakeEvaluationFlowTest, ARenderedLineScoresWellAgainstWhatWasPlayed)
{
    const auto samples = takes::take(flowRate, flowSeconds, flowLine);
    const auto capture = CapturePipeline::create(0, flowRange, 440, std::nullopt, false, flowRate);
    ASSERT_TRUE(capture);
    auto detected = capture->transcribe(samples);
    // The take is built from the capture after `transcribe` has run, and takes over the detected
    // notes. The beat, range and open strings are then set here, because the analysis reads them
    // from the take.
    TakeAnalysis::Take take = TakeAnalysis::capturedTake(*capture, std::move(detected), flowSeconds);
    take.beat = flowBeat;
    take.pitchRange = flowRange;
    take.openStrings = {28, 33, 38, 43};

    const auto gaps = TakeAnalysis::gaps(take);
    const auto refined = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
    const auto rhythm = TakeAnalysis::rhythm(refined.notes, TimeSignature::fourFour(), false, flowBeat);
    ASSERT_TRUE(rhythm);
    // One entry per refined note, in the same order, because the evaluation pairs positions with
    // notes by index.
    std::vector<std::optional<TabPosition>> positions;
    for (const auto& note : refined.notes)
        positions.push_back(note.position());

    const auto timed = TakeEvaluation::evaluate(refined.notes, positions, take.openStrings, writtenLine(true),
                                                {}, std::nullopt);
    // A clean rendering of what was written: every note found on its pitch, none added.
    EXPECT_EQ(timed.annotated, static_cast<std::int64_t>(flowLine.size()));
    EXPECT_EQ(timed.verdicts.size(), refined.notes.size());
    EXPECT_EQ(timed.found, timed.annotated);
    EXPECT_EQ(timed.extra, 0);
    EXPECT_EQ(timed.pitchRight, timed.found);
    EXPECT_TRUE(timed.missing.empty());
    ASSERT_TRUE(timed.medianOnsetError);
    EXPECT_LT(*timed.medianOnsetError, 0.03);
    EXPECT_DOUBLE_EQ(timed.fMeasure(), 1);

    const auto aligned = TakeEvaluation::evaluate(refined.notes, positions, take.openStrings,
                                                  writtenLine(false), rhythm->times, flowBeat);
    EXPECT_EQ(aligned.found, aligned.annotated);
    EXPECT_EQ(aligned.extra, 0);
    // Rhythm is checked on the gap between successive matched notes, so the first has nothing to
    // be compared with: 8 notes give 7 checks.
    EXPECT_EQ(aligned.rhythmChecked, aligned.found - 1);
    EXPECT_EQ(aligned.rhythmRight, aligned.rhythmChecked);
}

} // namespace
} // namespace qv
