/*
 * Checks the segmenter that turns onsets and a stream of samples into notes, and the helper that
 * lengthens the last note afterwards. Tests either feed whole signals in small blocks or call the
 * segmenter step by step to pin down the sample at which a note appears. An onset must be added
 * before audio has moved too far past it, since only a short history is kept. Onsets that give no
 * note are counted by reason, and the tests lean on those counts. The signals are synthetic plucks
 * or a plain tone at 8000 Hz.
 */
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenAudio/Transcription/NoteTail.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

constexpr double rate = 8000;
using Configuration = NoteSegmenter::Configuration;

struct Onset {
    double time;
    float strength = 1;
};

// Builds from the standard configuration with one optional change. The result is null when the
// configuration is refused, which is how the refusal test reads it.
std::unique_ptr<NoteSegmenter> segmenter(const std::function<void(Configuration&)>& change = {})
{
    Configuration configuration = Configuration::standard();
    if (change) {
        change(configuration);
    }
    return NoteSegmenter::create(configuration, rate);
}

// Feeds the signal in blocks of 10 ms, each block's onsets first, as the capture does, and
// finishes at the end of the signal.
std::vector<TranscribedNote> run(NoteSegmenter& segmenter, const std::vector<float>& signal,
                                 const std::vector<Onset>& onsets)
{
    std::vector<TranscribedNote> notes;
    std::size_t next = 0;
    for (std::size_t at = 0; at < signal.size(); at += 80) {
        const std::size_t count = std::min<std::size_t>(80, signal.size() - at);
        // Onsets must be sorted, since the index only moves forward. One inside the current block
        // is handed over before that block's samples; one past the end of the signal is never
        // sent.
        for (; next < onsets.size() && onsets[next].time * rate < double(at + count); ++next) {
            segmenter.addOnset(onsets[next].time, onsets[next].strength);
        }
        segmenter.append(std::span(signal).subspan(at, count));
        for (auto& note : segmenter.takeCompleted()) {
            notes.push_back(std::move(note));
        }
    }
    // Notes still waiting for a later onset come out only here, so skipping this call would lose
    // the last ones.
    for (auto& note : segmenter.finish(double(signal.size()) / rate)) {
        notes.push_back(std::move(note));
    }
    return notes;
}

// Adds up every drop counter. A new reason for dropping onsets has to be added here as well, or
// the tests that compare this sum with the missing notes will miss it.
std::int64_t dropped(const NoteSegmenter& s)
{
    return s.droppedPitchlessOnsets() + s.droppedShortSpans() + s.droppedRetriggers() + s.droppedOutOfRange()
           + s.droppedBoundaryPeaks() + s.droppedUnstablePitch() + s.droppedSettling() + s.droppedMainsHum()
           + s.droppedHarmonics() + s.droppedExpiredOnsets();
}

TEST(NoteSegmenterTest, RefusesUnusableConfigurations)
{
    struct Case {
        const char* what;
        std::function<void(Configuration&)> change;
    };
    const Case cases[] = {
        {"A4 of 390 Hz", [](Configuration& c) { c.referenceA4 = 390; }},
        {"A4 of 481 Hz", [](Configuration& c) { c.referenceA4 = 481; }},
        {"no span", [](Configuration& c) { c.minimumSpan = 0; }},
        {"span above its maximum", [](Configuration& c) { c.minimumSpan = 0.2; }},
        {"negative allowance", [](Configuration& c) { c.onsetLatencyAllowance = -0.01; }},
        {"history shorter than the wait", [](Configuration& c) { c.historySeconds = 0.31; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(segmenter(c.change)) << c.what;
    }
    EXPECT_FALSE(NoteSegmenter::create(Configuration::standard(), 0));
    const auto standard = segmenter();
    ASSERT_TRUE(standard);
    // 0.6 s of history at 8000 Hz is 4800 samples.
    EXPECT_EQ(standard->historyCapacity(), 4800);
    EXPECT_DOUBLE_EQ(standard->latency(), 0.23);
}

TEST(NoteSegmenterTest, ALoneOnsetWaitsForALaterOneBeforeItIsMeasured)
{
    auto s = segmenter();
    const auto signal = takes::take(rate, 1.5, {{40, 0.5}});
    s->addOnset(0.5, 1);
    // Measured once the signal reaches 0.5 + 0.23 + 0.09 s.
    s->append(std::span(signal).first(static_cast<std::size_t>(0.819 * rate)));
    EXPECT_TRUE(s->takeCompleted().empty());
    // The first part stops 1 ms before the wait is over at 0.82 s. These 16 samples are 2 ms and
    // carry it past that point, so the note appears here and not earlier.
    s->append(std::span(signal).subspan(static_cast<std::size_t>(0.819 * rate), 16));
    const auto notes = s->takeCompleted();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].midiNote(), 40);
    EXPECT_DOUBLE_EQ(notes[0].onset(), 0.5);
    // With no later onset to end it, the note gets the latency of 0.23 s as its length.
    EXPECT_NEAR(notes[0].duration(), 0.23, 1e-9);
    EXPECT_FLOAT_EQ(notes[0].velocity(), 1);
    EXPECT_GT(notes[0].confidence(), 0.9f);
    EXPECT_FALSE(notes[0].isMuted());
    EXPECT_TRUE(notes[0].articulation().isPlain());
    // A stretch of 1520 samples holds three windows of 1040 at the smallest hop.
    EXPECT_EQ(s->measurementCounts(), std::vector<std::int64_t>{3});
}

TEST(NoteSegmenterTest, TheNextOnsetEndsTheNoteAndShortensItsStretch)
{
    struct Case {
        double gap;
        std::int64_t firstMeasurements; // 0: dropped as too close
    };
    // At 0.09 s the first stretch is too short to measure and the onset is dropped. At 0.1 s one
    // window fits, and at 0.3 s all three do, as for a lone note.
    for (const Case c : {Case{0.09, 0}, Case{0.1, 1}, Case{0.3, 3}}) {
        auto s = segmenter();
        const auto signal = takes::take(rate, 1.5, {{40, 0.5}, {45, 0.5 + c.gap}});
        const auto notes = run(*s, signal, {{0.5}, {0.5 + c.gap}});
        ASSERT_EQ(notes.size(), c.firstMeasurements == 0 ? 1u : 2u) << c.gap;
        EXPECT_EQ(notes.back().midiNote(), 45);
        if (c.firstMeasurements == 0) {
            EXPECT_EQ(s->droppedShortSpans(), 1) << c.gap;
            continue;
        }
        EXPECT_EQ(notes[0].midiNote(), 40);
        // The next onset sets the length. A gap of 0.3 s is still inside the 0.32 s wait, so the
        // note lasts 0.3 s and not the 0.23 s of a lone one.
        EXPECT_NEAR(notes[0].duration(), c.gap, 1e-9);
        EXPECT_EQ(s->measurementCounts().front(), c.firstMeasurements) << c.gap;
    }
}

TEST(NoteSegmenterTest, EveryOnsetThatIsNoNoteIsCountedUnderOneReason)
{
    using Count = std::int64_t (NoteSegmenter::*)() const;
    struct Case {
        const char* what;
        std::vector<takes::Pluck> plucks;
        std::vector<Onset> onsets;
        std::size_t notes;
        Count counter;
        std::function<void(Configuration&)> change = {};
    };
    const Case cases[] = {
        {"settling", {{40, 0.1}}, {{0.1}}, 0, &NoteSegmenter::droppedSettling},
        {"settling skipped", {{40, 0.1}}, {{0.1}}, 1, nullptr, [](Configuration& c) { c.settlingTime = 0; }},
        {"silence", {}, {{0.5}}, 0, &NoteSegmenter::droppedPitchlessOnsets},
        {"out of range",
         {{40, 0.5}},
         {{0.5}},
         0,
         &NoteSegmenter::droppedOutOfRange,
         [](Configuration& c) {
             c.pitchRange = {23, 35};
         }},
        {"overtone 1 s later", {{33, 0.5}, {57, 1.5}}, {{0.5}, {1.5}}, 1, &NoteSegmenter::droppedHarmonics},
        {"two octaves 2 s later", {{33, 0.5}, {57, 2.5}}, {{0.5}, {2.5}}, 2, nullptr},
        {"retrigger", {{40, 0.5}, {40, 0.65}}, {{0.5}, {0.65}}, 1, &NoteSegmenter::droppedRetriggers},
        {"same note 0.25 s later", {{40, 0.5}, {40, 0.75}}, {{0.5}, {0.75}}, 2, nullptr},
        {"hum",
         {},
         {{0.5}},
         0,
         &NoteSegmenter::droppedMainsHum,
         [](Configuration& c) { c.mainsConfidenceCeiling = 1.01f; }},
        {"clear tone at mains pitch", {}, {{0.5}}, 1, nullptr},
        {"note shorter than the minimum",
         {{40, 0.5}},
         {{0.5}},
         0,
         &NoteSegmenter::droppedShortSpans,
         [](Configuration& c) { c.minimumDuration = 0.3; }},
    };
    for (const Case& c : cases) {
        auto s = segmenter(c.change);
        // The 0.6 s after the last onset exceeds the 0.32 s wait, so the last onset is measured
        // from real samples before the end.
        const double seconds = (c.onsets.back().time) + 0.6;
        auto signal = takes::take(rate, seconds, c.plucks);
        // The case's name picks the signal: without plucks, anything not called silence gets a
        // tone of 50.2 Hz. Renaming that case would change what it tests.
        if (c.plucks.empty() && std::string(c.what) != "silence") {
            signal = takes::sine(50.2, rate, static_cast<std::size_t>(seconds * rate));
        }
        const auto notes = run(*s, signal, c.onsets);
        EXPECT_EQ(notes.size(), c.notes) << c.what;
        // Each onset that gives no note must be counted exactly once, so the sum would catch both
        // a missed count and a double one.
        EXPECT_EQ(dropped(*s), static_cast<std::int64_t>(c.onsets.size() - c.notes)) << c.what;
        if (c.counter != nullptr) {
            EXPECT_EQ(((*s).*(c.counter))(), 1) << c.what;
        }
    }
}

TEST(NoteSegmenterTest, OnsetsOutOfOrderAreIgnoredAndLateOnesExpire)
{
    auto s = segmenter();
    s->addOnset(1.0, 1);
    s->addOnset(0.9, 1); // not later than the pending one: ignored, not counted
    // The onset is already pending, so the run gets none of its own.
    const auto notes = run(*s, takes::take(rate, 2.5, {{40, 1.0}}), {});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_DOUBLE_EQ(notes[0].onset(), 1.0);
    EXPECT_EQ(dropped(*s), 0);
    // The ring holds 0.6 s: the audio after an onset at 1.5 s is gone by 2.5 s.
    s->addOnset(1.5, 1);
    EXPECT_EQ(s->droppedExpiredOnsets(), 1);
    EXPECT_EQ(dropped(*s), 1);
}

TEST(NoteSegmenterTest, AtTheEndTheEndTimeClosesTheLastNote)
{
    auto s = segmenter();
    const auto signal = takes::take(rate, 1.0, {{40, 0.9}});
    s->addOnset(0.9, 1);
    s->append(signal);
    // The end time acts like a next onset: 1.0 − 0.9 = 0.1 s, which is just long enough for one
    // window.
    const auto notes = s->finish(1.0);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].duration(), 0.1, 1e-9);

    // A window reaching past the samples received cannot be measured.
    auto cut = segmenter();
    cut->addOnset(0.98, 1);
    cut->append(signal);
    EXPECT_TRUE(cut->finish(1.5).empty());
    EXPECT_EQ(cut->droppedShortSpans(), 1);
}

TEST(NoteSegmenterTest, CentsVelocityAndDiagnostics)
{
    auto s = segmenter();
    // This onset is the strongest of the three but falls in the settling time. It must not set the
    // scale for velocities, or the first note below would get 0.6 and not 1.
    s->addOnset(0.1, 1); // settling
    const auto signal = takes::take(rate, 2.0, {{40.4, 0.5}, {45, 1.0}});
    const auto notes = run(*s, signal, {{0.5, 0.6f}, {1.0, 0.3f}});
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].midiNote(), 40);
    EXPECT_NEAR(static_cast<double>(notes[0].cents()), 40, 3);
    EXPECT_FLOAT_EQ(notes[0].velocity(), 1);
    // Velocity is relative to the strongest accepted onset: 0.3 / 0.6 = 0.5.
    EXPECT_FLOAT_EQ(notes[1].velocity(), 0.5f);
    // Of two values the median is the upper one, not their mean.
    EXPECT_EQ(s->medianCents(), notes[0].cents() > notes[1].cents() ? notes[0].cents() : notes[1].cents());
    // One entry per emitted note, in order; the spread is the latest note's, in cents.
    EXPECT_EQ(s->centsHistogram(), (std::vector<std::int64_t>{notes[0].cents(), notes[1].cents()}));
    ASSERT_EQ(s->spreadHistogram().size(), 2u);
    EXPECT_EQ(s->spreadHistogram().back(), std::llround(s->lastPitchSpread() * 100));
    EXPECT_EQ(s->diagnostics(),
              "reattaques 0 · sans hauteur 0 · trop rapprochées 0 · hors plage 0 · pics de bord 0"
              " · hauteur instable 0 · etablissement 1 · ronflement secteur 0 · harmonique 0"
              " · expirées 0");

    // Besides the counters, a reset forgets the time of the last onset and the strength scale. The
    // run below can start again from 0 s although the last onset before was at 1.0 s.
    s->reset();
    EXPECT_EQ(dropped(*s), 0);
    EXPECT_FALSE(s->medianCents());
    EXPECT_FALSE(s->lastAcceptedPitch());
    EXPECT_TRUE(s->spreadHistogram().empty());
    EXPECT_TRUE(s->measurementCounts().empty());
    EXPECT_EQ(s->lastPitchSpread(), 0);
    const auto silent = run(*s, takes::take(rate, 2.0, {{40, 0.5}}), {{0.5, 0}});
    ASSERT_EQ(silent.size(), 1u);
    // An onset of strength 0 leaves nothing to scale by, and the note gets the middle velocity of
    // 0.5.
    EXPECT_FLOAT_EQ(silent[0].velocity(), 0.5f);
}

TranscribedNote note(double onset, double duration, bool rest = false)
{
    if (rest) {
        return TranscribedNote::rest(onset, duration);
    }
    TranscribedNote::Fields fields;
    fields.midiNote = 40;
    fields.onset = onset;
    fields.duration = duration;
    return TranscribedNote(fields);
}

TEST(NoteTailTest, LengthensTheLastNoteToWhereTheEnvelopeDiesAway)
{
    std::vector<float> envelope(100, 1.0f);
    // Resizing keeps the 100 loud values and appends 300 quiet ones. The expected end at 0.5 s
    // puts each value at 5 ms, so the envelope covers 2 s.
    envelope.resize(400, 0.005f);
    struct Case {
        const char* what;
        TranscribedNote last;
        double endTime;
        std::optional<double> duration; // none: unchanged
    };
    const Case cases[] = {
        {"to the envelope", note(0, 0.23), 2, 0.5},
        {"to the end", note(0, 0.23), 0.3, 0.3},
        {"already longer", note(0, 0.8), 2, std::nullopt},
        {"rest", note(0, 0.23, true), 2, std::nullopt},
        {"past the envelope", note(2.0, 0.1), 3, std::nullopt},
        {"negative onset", note(-0.1, 0.1), 3, std::nullopt},
    };
    for (const Case& c : cases) {
        // An earlier note precedes each case so that the result can show that just the last one is
        // touched and none is lost.
        const auto result = NoteTail::extendLastNote({note(-1, 0.5), c.last}, envelope, c.endTime);
        ASSERT_EQ(result.notes.size(), 2u);
        EXPECT_EQ(result.changed, c.duration.has_value()) << c.what;
        EXPECT_EQ(result.notes.back().id(), c.last.id()) << c.what;
        EXPECT_NEAR(result.notes.back().duration(), c.duration.value_or(c.last.duration()), 1e-9) << c.what;
    }
    EXPECT_FALSE(NoteTail::extendLastNote({}, envelope, 2).changed);
    EXPECT_FALSE(NoteTail::extendLastNote({note(0, 0.1)}, {}, 2).changed);
    // An envelope of zeros has no peak to die away from, so the note keeps its length.
    EXPECT_FALSE(NoteTail::extendLastNote({note(0, 0.1)}, std::vector<float>(10, 0.0f), 2).changed);
}

} // namespace
} // namespace qv
