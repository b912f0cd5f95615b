/*
 * Plays reference tones through the tuner engine on an offline host and measures the rendered
 * samples. Two clocks run apart: scheduler->advance moves the engine's timers and feed moves the
 * audio, so a delayed note needs the first to start and the second to be heard. Pitch is read from
 * zero crossings, loudness from peaks. One test runs without recordings; the others load the
 * synthetic library before playing.
 */
#include "TunerEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

class ReferenceToneTest : public test::TunerEngineFixture {
protected:
    // Times are seconds from the start of samples, not of the test, and the range must lie inside
    // the vector. The end is exclusive, and an empty range gives 0.
    static float peak(const std::vector<float>& samples, double from, double to)
    {
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(from * rate);
        const auto last = samples.begin() + static_cast<std::ptrdiff_t>(to * rate);
        float result = 0;
        for (auto it = first; it != last; ++it)
            result = std::max(result, std::fabs(*it));
        return result;
    }
};

TEST_F(ReferenceToneTest, WithoutRecordingsA2IsA110HzSineWithItsEnvelope)
{
    BassSampleLibrary empty{folder / "no-samples"};
    // services() hands this pointer over when the engine is made, so it has to be switched before
    // makeEngine. The local library outlives the engine, which is declared after it.
    library_ = &empty;
    auto engine = makeEngine();
    engine->playReferenceTone(9, 2);
    scheduler->advance(1.95);
    EXPECT_EQ(peak(feed(0.1, silence), 0, 0.1), 0.0f); // still waiting for the recordings
    scheduler->advance(0.1);
    const auto output = feed(1.6, silence);
    // 10 ms linear rise to 0.3, held, then a 0.1 s release ending at 1.5 s: read at crests.
    const auto crest = [&](int cycle) {
        // A sine crests a quarter cycle in. Cycle 0 falls at 2.3 ms, where the rise has reached
        // 0.23; cycle 55 lies in the held part; cycle 159 falls at 1.448 s, where the release is
        // down to 0.52.
        const double t = (cycle + 0.25) / 110.0;
        return std::pair{t, output[frameAt(t)]};
    };
    for (const int cycle : {0, 55, 159}) {
        const auto [t, value] = crest(cycle);
        const double envelope = std::clamp(std::min(t / 0.01, (1.5 - t) / 0.1), 0.0, 1.0);
        EXPECT_NEAR(value, 0.3 * envelope, 0.003) << t;
    }
    EXPECT_LT(peak(output, 1.501, 1.6), 1e-4f);
    EXPECT_NEAR(test::zeroCrossingFrequency(output, rate, frameAt(0.1), frameAt(1.3)), 110.0, 0.05);
}

TEST_F(ReferenceToneTest, RecordingsArePitchedToTheConcertPitch)
{
    library.loadAll();
    defaults.setNumber(TunerEngine::referenceKey, 442.0);
    auto engine = makeEngine();
    engine->setReferenceA4(440);
    // A valid value found in the store is taken before the note is computed.
    defaults.setNumber(TunerEngine::referenceKey, 445.0);
    engine->playReferenceTone(4, 1);
    EXPECT_EQ(engine->referenceA4(), 445.0);
    const auto output = feed(0.6, silence);
    const double measured = test::zeroCrossingFrequency(output, rate, frameAt(0.1), frameAt(0.5));
    // E1 is 41.20 Hz at A4 = 440 and 41.67 Hz at 445. Staying at 440 would be about 20 cents off,
    // well outside the 3 allowed.
    EXPECT_NEAR(1200 * std::log2(measured / (test::midiFrequency(28) * 445.0 / 440.0)), 0.0, 3.0);
}

TEST_F(ReferenceToneTest, OnlyAStoredPitchInRangeAndAudiblyDifferentIsTaken)
{
    library.loadAll();
    auto engine = makeEngine();
    engine->setReferenceA4(440);
    // 460 lies outside 430 to 450. 440.005 is valid but only about 0.02 cents from the current
    // pitch.
    for (const double stored : {460.0, 440.005}) {
        defaults.setNumber(TunerEngine::referenceKey, stored);
        engine->playReferenceTone(9, 2);
        EXPECT_EQ(engine->referenceA4(), 440.0) << stored;
    }
}

TEST_F(ReferenceToneTest, ANewNoteFadesThePreviousOneOutFirst)
{
    library.loadAll();
    auto engine = makeEngine();
    engine->playReferenceTone(4, 1);
    feed(0.3, silence);
    engine->playReferenceTone(9, 1);
    // The first note fades out over 8 ms; the new one waits for the silence.
    const auto fade = feed(0.02, silence);
    EXPECT_GT(peak(fade, 0, 0.002), 0.0f);
    EXPECT_EQ(peak(fade, 0.01, 0.02), 0.0f);
    // Rendering the fade did not move the scheduler, so the second note is still pending until its
    // timer is run here.
    scheduler->advance(ReferenceTonePlayer::fadeSeconds);
    const auto output = feed(0.5, silence);
    EXPECT_EQ(engine->tones().player().activeVoiceCount(), 1u);
    EXPECT_NEAR(
        1200
            * std::log2(test::zeroCrossingFrequency(output, rate, 0, frameAt(0.4)) / test::midiFrequency(33)),
        0.0, 3.0);
    // Once a note has ended, the next one starts at once.
    feed(2.0, silence);
    // The scheduler is not advanced before the next feed, so this note cannot depend on a timer.
    engine->playReferenceTone(4, 1);
    EXPECT_GT(peak(feed(0.1, silence), 0, 0.1), 0.0f);
}

} // namespace
} // namespace qv
