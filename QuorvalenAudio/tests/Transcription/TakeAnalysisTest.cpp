/*
 * Runs the take analysis on a synthetic line of eight plucks whose notes are known. `pluckedLine`
 * stands in for the capture, filling a Take with signal, detected notes, detector onsets and
 * envelope. The stages then run in order: `gaps` completes the notes and measures the profile,
 * `refine` takes both along with the network onsets, and `rhythm` places the refined notes in
 * time. Further tests take away inputs or options to see which steps drop out, and try the mute,
 * rhythm and duration helpers on small note lists.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double analysisRate = 8000;

// Each note gets a random id, since results such as the rhythm's times are looked up by id and two
// notes must not share one.
TranscribedNote playedNote(std::int64_t midi, double onset, double duration = 0.45, float confidence = 0.9f)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = 0.7f;
    fields.confidence = confidence;
    return TranscribedNote(fields);
}

// Eight plucks on the beats of 0.5 s, detected as they were played, with the capture's envelope.
TakeAnalysis::Take pluckedLine()
{
    const std::vector<takes::Pluck> plucks{{33, 0.2}, {36, 0.7}, {38, 1.2}, {40, 1.7},
                                           {38, 2.2}, {36, 2.7}, {33, 3.2}, {31, 3.7}};
    TakeAnalysis::Take take;
    take.signal = takes::take(analysisRate, 4.4, plucks);
    take.sampleRate = analysisRate;
    take.beat = 0.5;
    take.pitchRange = {23, 72};
    take.openStrings = {28, 33, 38, 43};
    take.duration = 4.4;
    for (const auto& pluck : plucks) {
        take.detected.push_back(playedNote(static_cast<std::int64_t>(pluck.midi), pluck.start));
        take.detectorOnsets.push_back(pluck.start);
    }
    // Each block is 0.005 * 8000 = 40 samples, and its root mean square is one envelope value. A
    // rest shorter than a block at the end is left out.
    const std::size_t block = static_cast<std::size_t>(0.005 * analysisRate);
    for (std::size_t start = 0; start + block <= take.signal.size(); start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += static_cast<double>(take.signal[i]) * take.signal[i];
        take.envelope.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(block))));
    }
    return take;
}

TEST(TakeAnalysisTest, APlayedLineComesThroughTheThreeStagesIntact)
{
    const auto take = pluckedLine();
    const auto gaps = TakeAnalysis::gaps(take);
    ASSERT_TRUE(gaps.grid);
    ASSERT_TRUE(gaps.reattacks);
    EXPECT_EQ(gaps.notes.size(), take.detected.size());
    // The profile must have one entry for each frame the tracker gives for the same signal, range,
    // rate and tuning.
    EXPECT_EQ(gaps.profile.size(),
              TakeTracker::frames(take.signal, take.pitchRange, TakeTracker::Configuration::standard(),
                                  analysisRate, 440)
                  .size());
    EXPECT_GE(gaps.seconds.profile, 0);
    // `refine` works on the notes and profile that `gaps` returned, not on the detected list, so
    // the stages can't be swapped.
    const auto result = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
    ASSERT_EQ(result.notes.size(), take.detected.size());
    for (std::size_t k = 0; k < result.notes.size(); ++k) {
        EXPECT_EQ(result.notes[k].midiNote(), take.detected[k].midiNote());
        // The stages may shift an onset a little, but not by more than 30 ms and never enough to
        // change the count or the order.
        EXPECT_NEAR(result.notes[k].onset(), take.detected[k].onset(), 0.03);
        EXPECT_FALSE(result.notes[k].isMuted());
    }
    ASSERT_TRUE(result.secondPass);
    EXPECT_EQ(result.crowdedInput.size(), take.detected.size());
    ASSERT_TRUE(result.refinement);
    ASSERT_TRUE(result.ghost);
    EXPECT_EQ(result.totalAddedMutes(), 0);
    const auto rhythm = TakeAnalysis::rhythm(result.notes, TimeSignature::fourFour(), false, 0.5);
    ASSERT_TRUE(rhythm);
    ASSERT_EQ(rhythm->times.size(), result.notes.size());
    EXPECT_TRUE(rhythm->byModel);
    // Every note after the first lands a beat after the one before it.
    for (std::size_t k = 2; k < result.notes.size(); ++k)
        EXPECT_NEAR(rhythm->times.at(result.notes[k].id()) - rhythm->times.at(result.notes[k - 1].id()), 0.5,
                    0.02);
}

TEST(TakeAnalysisTest, ATakeWithoutItsSignalSkipsThePassesThatNeedIt)
{
    // Both ways of lacking a usable signal must act alike: the truncated take still holds its
    // samples and only carries the flag, the other has none.
    for (const bool truncated : {true, false}) {
        SCOPED_TRACE(truncated ? "truncated" : "no signal");
        auto take = pluckedLine();
        take.truncated = truncated;
        if (!truncated)
            take.signal.clear();
        const auto gaps = TakeAnalysis::gaps(take);
        EXPECT_EQ(gaps.notes.size(), take.detected.size());
        EXPECT_FALSE(gaps.grid);
        EXPECT_FALSE(gaps.reattacks);
        EXPECT_TRUE(gaps.profile.empty());
        EXPECT_TRUE(gaps.netOnsets.empty());
        // A skipped step must report zero seconds, so the sum shows that none of the three ran.
        EXPECT_EQ(gaps.seconds.grid + gaps.seconds.reattacks + gaps.seconds.profile, 0);
        const auto result = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
        EXPECT_FALSE(result.refinement);
        EXPECT_FALSE(result.ghost);
        EXPECT_TRUE(result.releaseDecisions.empty());
        // Without a signal the clarity stays at its neutral 1.
        EXPECT_EQ(result.takeClarity, 1.0f);
        EXPECT_EQ(result.muteMeasurements.size(), take.detected.size()); // the envelope still counts
    }
}

TEST(TakeAnalysisTest, OptionsAndTheTakeDecideWhichStepsRun)
{
    auto take = pluckedLine();
    // Without a beat there is no grid to fit, yet the search for reattacks and the profile don't
    // depend on it and still run.
    take.beat.reset();
    TakeAnalysis::Options options;
    options.netNotes = false;
    const auto gaps = TakeAnalysis::gaps(take, options);
    EXPECT_FALSE(gaps.grid);
    EXPECT_TRUE(gaps.reattacks);
    EXPECT_FALSE(gaps.profile.empty());
    EXPECT_TRUE(gaps.netOnsets.empty());
    // The rate is cleared only after `gaps` has used it, so `refine` gets a full profile but can't
    // measure pitches again. That shows the second pass checks the rate itself.
    take.sampleRate = 0;
    const auto result = TakeAnalysis::refine(gaps.notes, take, gaps.profile, {}, options);
    EXPECT_FALSE(result.secondPass);
    EXPECT_TRUE(result.netDecisions.empty());
}

TEST(TakeAnalysisTest, ReclassifiesEveryMeasuredNotesMuteFlag)
{
    // `measured` is the reverse of the stored flag, so a row that leaves it out has a measured
    // decay.
    const auto features = [](float clarity, double high, double low, bool measured = true) {
        DeadNoteFeatures::Features f;
        f.clarity = clarity;
        f.highDecay = high;
        f.lowDecay = low;
        f.decayUnmeasured = !measured;
        return f;
    };
    struct Case {
        const char* what;
        DeadNoteFeatures::Features features;
        bool wasMuted, muted;
    };
    // A note is muted when it is unclear and its highs die clearly faster than its lows. At
    // clarity 0.86, -3.5 against -2.0 is a difference of 1.5 and mutes, while -3.0 against -2.5 is
    // 0.5 and doesn't. At 0.87 the decay no longer matters. An unmeasured decay leaves the flag as
    // it was, even at clarity 0.5.
    const Case cases[] = {
        {"unclear, highs dying", features(0.86f, -3.5, -2.0), false, true},
        {"unclear, decaying alike", features(0.86f, -3.0, -2.5), true, false},
        {"clear", features(0.87f, -3.5, -2.0), true, false},
        {"unmeasured", features(0.5f, -9, 0, false), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto note = playedNote(40, 0.5).withMuted(c.wasMuted);
        const std::vector<DeadNoteFeatures::Features> list{c.features};
        // Two notes but one set of features: the result holds only the note that has features, so
        // the pairing is by index.
        const auto result = TakeAnalysis::reclassifyDeadNotes({note, playedNote(41, 1.0)}, list);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].isMuted(), c.muted);
        EXPECT_EQ(result[0].id(), note.id());
    }
}

TEST(TakeAnalysisTest, TheRhythmModelRunsWhenTheBarHoldsWholeSixteenths)
{
    std::vector<TranscribedNote> notes;
    // Sixteen notes lie 0.25 s apart, half a beat of 0.5 s. Those at k = 1, 4, 7, 10 and 13 come 6
    // ms late.
    for (int k = 0; k < 16; ++k)
        notes.push_back(playedNote(40, 0.25 * k + (k % 3 == 1 ? 0.006 : 0)));
    struct Case {
        int beats;
        RhythmicValue unit;
        bool byModel;
    };
    // The model needs a whole number of sixteenths in the bar: 7/8 holds 14 and 5/16 holds 5, but
    // 7/32 holds 3.5 and 3/64 only 0.75, so these two fall back to the plain grid.
    for (const Case& c : {Case{4, RhythmicValue::quarter, true}, Case{3, RhythmicValue::quarter, true},
                          Case{6, RhythmicValue::eighth, true}, Case{5, RhythmicValue::sixteenth, true},
                          Case{7, RhythmicValue::eighth, true}, Case{7, RhythmicValue::thirtySecond, false},
                          Case{3, RhythmicValue::sixtyFourth, false}}) {
        SCOPED_TRACE(TimeSignature(c.beats, c.unit).label());
        const auto rhythm = TakeAnalysis::rhythm(notes, TimeSignature(c.beats, c.unit), false, 0.5);
        ASSERT_TRUE(rhythm);
        EXPECT_EQ(rhythm->byModel, c.byModel);
        EXPECT_EQ(rhythm->times.size(), notes.size());
        const std::string prefix = c.byModel ? "rythme par modèle : maille " : "grille ";
        EXPECT_EQ(rhythm->log.substr(0, prefix.size()), prefix) << rhythm->log;
        if (!c.byModel) {
            // Five notes lay 6 ms off the grid and were moved onto it.
            EXPECT_EQ(rhythm->log, "grille croches · 5/16 calées · écart médian 0 ms");
            // Note 4 was played at 1.006 s and must come out exactly four steps of 0.25 s after
            // note 0.
            EXPECT_NEAR(rhythm->times.at(notes[4].id()) - rhythm->times.at(notes[0].id()), 1.0, 1e-9);
        }
    }
    // Three notes are too few for a rhythm, so the result is empty.
    notes.erase(notes.begin() + 3, notes.end());
    EXPECT_FALSE(TakeAnalysis::rhythm(notes, TimeSignature::fourFour(), false, 0.5));
}

TEST(TakeAnalysisTest, ExtendsNotesCutAtTheCapUpToTheNextNote)
{
    // With a cap of 0.5 s, the first note grows to 1.0 s and the third to 2.0 - 1.3 = 0.7 s, each
    // reaching the next onset. The second is close to the cap but runs to 1.5015 s, past the onset
    // at 1.3 s, and must not be shortened.
    const std::vector<TranscribedNote> notes{playedNote(40, 0.0, 0.5), playedNote(41, 1.0, 0.5015),
                                             playedNote(42, 1.3, 0.5), playedNote(43, 2.0, 0.4),
                                             playedNote(44, 3.0, 0.5)};
    const auto extended = TakeAnalysis::extendCappedNotes(notes, 0.5);
    ASSERT_EQ(extended.size(), notes.size());
    EXPECT_NEAR(extended[0].duration(), 1.0, 1e-9);
    EXPECT_EQ(extended[0].id(), notes[0].id());
    EXPECT_NEAR(extended[1].duration(), 0.5015, 1e-9); // the next note starts before it ends
    EXPECT_NEAR(extended[2].duration(), 0.7, 1e-9);
    EXPECT_NEAR(extended[3].duration(), 0.4, 1e-9); // not at the cap
    EXPECT_NEAR(extended[4].duration(), 0.5, 1e-9); // the last note
    EXPECT_EQ(TakeAnalysis::extendCappedNotes({notes[0]}, 0.5)[0].duration(), 0.5);
}

} // namespace
} // namespace qv
