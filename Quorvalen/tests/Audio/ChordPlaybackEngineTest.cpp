/*
 * Checks how chords become bass notes, how sample buffers are resampled and cut, and how the
 * playback engine sounds and times the result. The engine tests advance a fake scheduler by hand,
 * which drives the engine's timed steps, then measure tone strengths in the rendered audio. The
 * times passed to advance are relative, so they add up within a test. What the engine publishes as
 * playing is checked apart from what is heard.
 */
#include "OfflineAudioFixture.h"

#include "Audio/ChordPlaybackEngine.h"
#include "Audio/SampleEdits.h"

#include "MusicTheory/Chord.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ChordVoicingTest, VoicesChordsInTheBassRegister)
{
    // The lowest note, root or slash bass, lands between E1 (28) and D#2 (39), and the other tones
    // stack upward from it: C/E starts at 28 and its C follows at 36. A slash bass equal to the
    // root, as in C/C, is not doubled.
    const struct {
        const char* chord;
        std::vector<int> voicing;
    } cases[] = {
        {"C", {36, 40, 43}},           {"C/E", {28, 36, 40, 43}},
        {"C/C", {36, 40, 43}},         {"Fmaj9", {29, 33, 36, 40, 43}},
        {"E", {28, 32, 35}},           {"D#", {39, 43, 46}},
        {"C13", {36, 40, 43, 46, 50}}, {"G7", {31, 35, 38, 41}},
    };
    for (const auto& c : cases) {
        const auto chord = Chord::parse(c.chord);
        ASSERT_TRUE(chord) << c.chord;
        EXPECT_EQ(bassVoicing(chordTones(*chord)), c.voicing) << c.chord;
    }
    // Tones that find no room under G3 are left out.
    EXPECT_EQ(bassVoicing({0, 7, {0, 4, 7, 11, 2}}), (std::vector<int>{31, 36, 40, 43, 47}));
}

TEST(SampleEditsTest, ResamplesLinearlyAndCutsWithAFade)
{
    SampleBuffer ramp = SampleBuffer::silent(1000, 1, 10);
    for (int i = 0; i < 10; ++i)
        ramp.channels[0][i] = static_cast<float>(i);
    // Output frame i reads the ramp at 1.5 × i, and 10 / 1.5 leaves 6 whole frames, the last one
    // at 7.5.
    const auto faster = resampledBuffer(ramp, 1.5f);
    ASSERT_TRUE(faster);
    EXPECT_EQ(faster->channels[0], (std::vector<float>{0, 1.5f, 3, 4.5f, 6, 7.5f}));
    EXPECT_EQ(resampledBuffer(ramp, 0.5f)->frameCount(), 20u);
    EXPECT_FALSE(resampledBuffer(ramp, 0.0f));

    // At 1000 Hz, 0.006 s keeps 6 frames and the 0.004 s fade scales the last 4 by 0.75, 0.5, 0.25
    // and 0. A cut at 0.01 s would keep the whole ramp, so it returns no buffer.
    const auto cut = truncatedWithFade(ramp, 0.006, 0.004);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->channels[0], (std::vector<float>{0, 1, 2 * 0.75f, 3 * 0.5f, 4 * 0.25f, 0}));
    EXPECT_FALSE(truncatedWithFade(ramp, 0.01, 0.004));
}

class ChordPlaybackEngineTest : public test::OfflineAudioFixture {
protected:
    // The engine owns the scheduler; this raw pointer stays valid while the engine lives. It must
    // be declared before the engine, whose initializer takes it.
    test::FakeScheduler* scheduler = new test::FakeScheduler;
    ChordPlaybackEngine engine{hostService, library, std::unique_ptr<Scheduler>(scheduler)};
};

TEST_F(ChordPlaybackEngineTest, BlockChordSoundsEveryToneAtOnce)
{
    engine.playChord(*Chord::parse("C"));
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{36, 40, 43}));
    advance(0.5, *scheduler);
    for (int midi : {36, 40, 43})
        EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(midi), frameAt(0.05), frameAt(0.45)),
                  0.05)
            << midi;
    for (int absent : {38, 41, 45})
        EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(absent), frameAt(0.05), frameAt(0.45)),
                  0.01)
            << absent;
    advance(1.01, *scheduler);
    EXPECT_TRUE(engine.currentlyPlayingMidis().empty());
    advance(1.05, *scheduler); // 3 × 0.18 + 2 s
    EXPECT_FALSE(engine.isPlaying());
}

// A chord asked for before the recordings have loaded still sounds, as stand-in tones.
TEST_F(ChordPlaybackEngineTest, ChordBeforeTheRecordingsLoadSoundsAsStandInTones)
{
    BassSampleLibrary loading(test::syntheticSampleFolder());
    auto* ownScheduler = new test::FakeScheduler;
    ChordPlaybackEngine early(hostService, loading, std::unique_ptr<Scheduler>(ownScheduler));
    // Decoded buffers are handed over at a turn of the event loop, which this test does not run,
    // so the chord finds no recording.
    loading.startLoading();
    early.playChord(*Chord::parse("C"));
    ownScheduler->advance(0.5, [this](double time) { renderUntil(time); });
    for (int midi : {36, 40, 43})
        EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(midi), frameAt(0.05), frameAt(0.45)),
                  0.02)
            << midi;
    loading.waitForLoading();
}

TEST_F(ChordPlaybackEngineTest, BlockNotesKeepFiveButTimeAllOfThem)
{
    engine.playNotes({28, 31, 35, 38, 42, 45, 49});
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{28, 31, 35, 38, 42}));
    // The length counts all seven notes: 7 × 0.18 + 2 = 3.26 s, between the checks at 3.25 s and
    // 3.27 s.
    scheduler->advance(3.25);
    EXPECT_TRUE(engine.isPlaying());
    scheduler->advance(0.02);
    EXPECT_FALSE(engine.isPlaying());
}

TEST_F(ChordPlaybackEngineTest, ArpeggioStepsThroughTheNotesOnTime)
{
    engine.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::arpeggio);
    engine.playNotes({40, 44, 47, 52, 44, 47, 40});
    // The first note is a scheduled step too, so nothing is published until the scheduler
    // advances.
    EXPECT_TRUE(engine.currentlyPlayingMidis().empty());
    advance(0.2, *scheduler);
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{40, 44}));
    advance(0.25, *scheduler);
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{44, 47}));
    advance(1.0, *scheduler);
    // Note i sounds from 0.18 s after note i - 1 on, not before.
    const int notes[] = {40, 44, 47, 52};
    // Trimming leaves 96 frames of lead-in on the synthetic recording (480 - 384), so a first loud
    // frame at 96 means the first note started at frame 0.
    EXPECT_EQ(test::firstLoudFrame(left), 96u);
    for (int i = 0; i < 4; ++i) {
        const double start = 0.18 * i, frequency = test::midiFrequency(notes[i]);
        const double after =
            test::toneMagnitude(left, rate, frequency, frameAt(start + 0.01), frameAt(start + 0.1));
        EXPECT_GT(after, 0.1) << i;
        if (i > 0) {
            EXPECT_LT(test::toneMagnitude(left, rate, frequency, frameAt(start - 0.09), frameAt(start)),
                      0.25 * after)
                << i;
        }
    }
    EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(52), frameAt(0.55), frameAt(0.70)), 0.05);
}

TEST_F(ChordPlaybackEngineTest, ANewCallSilencesThePreviousOne)
{
    engine.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::arpeggio);
    engine.playNotes({40, 44, 47, 52});
    advance(0.2, *scheduler);
    engine.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::block);
    // This comes at 0.2 s, before the arpeggio's steps at 0.36 s (47) and 0.54 s (52), which must
    // be dropped.
    engine.playNotes({31});
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{31}));
    advance(1.0, *scheduler);
    EXPECT_EQ(engine.currentlyPlayingMidis(), (std::set<int>{31}));
    // Neither the stopped notes nor the later steps of the arpeggio sound.
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(47), frameAt(0.3), frameAt(1.2)), 0.005);
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(52), frameAt(0.3), frameAt(1.2)), 0.005);
    scheduler->advance(1.2);
    EXPECT_FALSE(engine.isPlaying()); // 0.18 + 2 s after the second call
}

TEST_F(ChordPlaybackEngineTest, SequencesCutEveryNoteAndPublishNothing)
{
    engine.playSequence({60, 62}, 0.5, 0.26, 0.3);
    EXPECT_FALSE(engine.isPlaying());
    advance(1.0, *scheduler);
    EXPECT_TRUE(engine.currentlyPlayingMidis().empty());
    // MIDI 60 comes from G3 sped up; both notes end with their fade.
    const double measured = test::zeroCrossingFrequency(left, rate, frameAt(0.03), frameAt(0.2));
    EXPECT_NEAR(1200 * std::log2(measured / test::midiFrequency(60)), 0.0, 3.0);
    // Both windows open 10 ms after a cut: the first note ends at 0.26 s, the second at 0.5 + 0.3
    // = 0.8 s.
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(60), frameAt(0.27), frameAt(0.5)), 1e-4);
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(62), frameAt(0.81), frameAt(1.0)), 1e-4);
}

} // namespace
} // namespace qv
