#include "OfflineAudioFixture.h"

#include "Audio/AudioEngine.h"
#include "Audio/TriangleTone.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qv {
namespace {

class AudioEngineTest : public test::OfflineAudioFixture {
protected:
    test::FakeScheduler* scheduler = new test::FakeScheduler;
    AudioEngine engine{hostService, library, std::unique_ptr<Scheduler>(scheduler)};
};

TEST_F(AudioEngineTest, PlaysAScaleOneNotePerBeatAtItsPitches)
{
    const std::vector<int> scale{40, 42, 44, 45, 47, 49, 51, 52};
    engine.playScale(scale, 100);
    EXPECT_TRUE(engine.isPlaying());
    advance(4.79, *scheduler);
    EXPECT_TRUE(engine.isPlaying());
    advance(0.02, *scheduler);
    EXPECT_FALSE(engine.isPlaying());
    advance(0.5, *scheduler);

    for (std::size_t i = 0; i < scale.size(); ++i) {
        const double start = 0.6 * static_cast<double>(i);
        // Each note starts on its beat (within one cycle) and sounds at its own pitch.
        // The recordings keep 2 ms (96 frames) ahead of their attack.
        EXPECT_NEAR(static_cast<double>(test::firstLoudFrame(left, frameAt(std::max(start - 0.001, 0.0)))),
                    frameAt(start) + 96, 1)
            << "note " << i;
        const double measured =
            test::zeroCrossingFrequency(left, rate, frameAt(start + 0.1), frameAt(start + 0.5));
        EXPECT_NEAR(1200 * std::log2(measured / test::midiFrequency(scale[i])), 0.0, 3.0) << "note " << i;
    }
}

TEST_F(AudioEngineTest, LongScalesPlayFortyNotesAndANewScaleSilencesTheOld)
{
    engine.playScale(std::vector<int>(60, 40), 100);
    EXPECT_EQ(scheduler->pendingSteps(), 1u + 40u + 1u); // useSamples check, notes, end
    const auto first = engine.scalePlaybackId();
    scheduler->advance(1.0);
    engine.playScale({45, 47}, 100);
    EXPECT_EQ(engine.scalePlaybackId(), first + 1);
    scheduler->advance(1.19);
    EXPECT_TRUE(engine.isPlaying());
    scheduler->advance(0.02);
    EXPECT_FALSE(engine.isPlaying()); // the second scale ended 1.2 s after it began
    EXPECT_FALSE(engine.currentlyPlayingMidi());
    scheduler->advance(30);
    EXPECT_FALSE(engine.isPlaying()); // the first scale's end step did nothing

    engine.playScale({}, 100);
    EXPECT_EQ(engine.scalePlaybackId(), first + 1);
}

TEST_F(AudioEngineTest, StoppingAScaleLetsTheSoundingNoteEndOnItsOwn)
{
    engine.playScale({40, 41, 42, 43, 44}, 100);
    scheduler->advance(2.0);
    ASSERT_EQ(engine.currentlyPlayingMidi(), 43); // started at 1.8 s
    engine.stopScale();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(engine.currentlyPlayingMidi());
    scheduler->advance(10);
    EXPECT_FALSE(engine.currentlyPlayingMidi());
}

TEST_F(AudioEngineTest, CurrentNoteFollowsTheLatestNote)
{
    engine.playNote(40, 0.54);
    scheduler->advance(0.3);
    engine.playNote(43, 0.54);
    EXPECT_EQ(engine.currentlyPlayingMidi(), 43);
    scheduler->advance(0.3); // the first note's timer at 0.54 s leaves it alone
    EXPECT_EQ(engine.currentlyPlayingMidi(), 43);
    scheduler->advance(0.25);
    EXPECT_FALSE(engine.currentlyPlayingMidi());
}

TEST_F(AudioEngineTest, NotesOutsideTheRecordingsAreShiftedAndShortNotesCut)
{
    engine.playNote(60, 0.3); // G3 a fourth up
    advance(0.6, *scheduler);
    const double measured = test::zeroCrossingFrequency(left, rate, frameAt(0.05), frameAt(0.25));
    EXPECT_NEAR(1200 * std::log2(measured / test::midiFrequency(60)), 0.0, 3.0);
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(60), frameAt(0.35), frameAt(0.6)), 1e-4);
}

TEST_F(AudioEngineTest, SynthesisedToneWhileTheSamplesAreMissing)
{
    BassSampleLibrary empty(folder.path());
    auto* ownScheduler = new test::FakeScheduler;
    AudioEngine synth(hostService, empty, std::unique_ptr<Scheduler>(ownScheduler));
    synth.playNote(69, 0.54);
    ownScheduler->advance(0.6, [this](double time) { renderUntil(time); });
    EXPECT_NEAR(test::zeroCrossingFrequency(left, rate, frameAt(0.1), frameAt(0.45)), 440.0, 1.0);
}

TEST(TriangleToneTest, FollowsItsEnvelope)
{
    const auto tone = triangleTone(110, 0.54);
    ASSERT_EQ(tone.frameCount(), 23814u);
    ASSERT_EQ(tone.channelCount(), 2);
    const auto& samples = tone.channels[0];
    const auto at = [&](double seconds) { return samples[static_cast<std::size_t>(seconds * 44100)]; };
    EXPECT_FLOAT_EQ(samples[0], 0.0f); // attack starts from silence
    // Positive peaks fall on whole cycles: in the decay, the sustain and the release.
    EXPECT_NEAR(at(2.0 / 110), 0.3 * (1 - 0.3 * (2.0 / 110 - 0.005) / 0.1), 0.005);
    EXPECT_NEAR(at(22.0 / 110), 0.3 * 0.7, 0.005);
    EXPECT_NEAR(at(56.0 / 110), 0.3 * 0.7 * (1 - (56.0 / 110 - 0.49) / 0.05), 0.005);
    EXPECT_EQ(tone.channels[0], tone.channels[1]);

    // A note shorter than its release still rises from silence, then releases.
    const auto blip = triangleTone(110, 0.03);
    EXPECT_FLOAT_EQ(blip.channels[0][0], 0.0f);
    EXPECT_NEAR(blip.channels[0][static_cast<std::size_t>(0.004 * 44100)],
                (std::fabs(std::fmod(110 * 0.004, 1.0) - 0.5) * 4 - 1) * 0.8 * 0.3, 0.01);
}

} // namespace
} // namespace qv
