/*
 * Plays notes, chords and a score while a second thread renders the audio, and expects that thread
 * to allocate and free nothing. The playback tests zero the counters, start playing, then step
 * fake time; each step hands the new stretch of frames to the audio thread and blocks until it is
 * filled. Their tone checks rule out a pass by silence, and the last test allocates on purpose to
 * prove the counter works.
 */
#include "../ScorePlayer/OfflinePlayerFixture.h"
#include "OfflineAudioFixture.h"
#include "StandInAudioThread.h"
#include "TestSupport/AllocationCounter.h"

#include "Audio/AudioEngine.h"
#include "Audio/ChordPlaybackEngine.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/ScorePlayer.h"

#include "MusicTheory/Chord.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The players run on a stand-in audio thread that counts every allocation and free it
// makes, from its first cycle to its last.
class RealtimeAllocationTest : public test::OfflineAudioFixture {
protected:
    // `time` is an absolute moment: the size of `left` says how far the audio has come, and only
    // the rest is rendered. From an empty `left`, 0.05 s gives 2400 frames; asking for 0.05 s
    // again gives none.
    void renderOnAudioThread(double time)
    {
        const auto frames = static_cast<std::int64_t>(frameAt(time)) - static_cast<std::int64_t>(left.size());
        if (frames <= 0)
            return;
        const auto start = left.size();
        // Both vectors are sized on the calling thread, before the audio thread gets their
        // pointers; `right` is scratch for the latest stretch.
        left.resize(start + static_cast<std::size_t>(frames));
        right.resize(static_cast<std::size_t>(frames));
        audioThread.render(left.data() + start, right.data(), frames);
    }

    test::StandInAudioThread audioThread{hostService.host()};
    std::vector<float> right;
    // The engine below takes ownership; the raw pointer stays for stepping time, and has to be
    // declared before the engine that is initialised from it.
    test::FakeScheduler* noteScheduler = new test::FakeScheduler;
    test::FakeScheduler* chordScheduler = new test::FakeScheduler;
    AudioEngine notes{hostService, library, std::unique_ptr<Scheduler>(noteScheduler)};
    ChordPlaybackEngine chords{hostService, library, std::unique_ptr<Scheduler>(chordScheduler)};
};

TEST_F(RealtimeAllocationTest, TheAudioCallbackNeverAllocatesWhileNotesAndChordsPlay)
{
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    notes.playScale({24, 28, 33, 40, 47, 55, 60, 62}, 240);
    chords.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::arpeggio);
    chords.playChord(*Chord::parse("Am7"));
    for (int step = 0; step < 60; ++step) {
        // Only this scheduler renders; the chords' scheduler then catches up to the same time, so
        // no stretch is rendered twice.
        noteScheduler->advance(0.05, [this](double time) { renderOnAudioThread(time); });
        chordScheduler->advance(0.05);
        if (step == 20) {
            chords.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::block);
            chords.playChord(*Chord::parse("F/C"));
        }
        if (step == 35)
            chords.playSequence({40, 43, 47, 50, 60}, 0.1, 0.15, 0.3);
    }
    // At 240 bpm a beat lasts 0.25 s, so note 40, fourth in the scale, starts at 0.75 s.
    EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(40), frameAt(0.75), frameAt(0.95)), 0.01);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

TEST_F(RealtimeAllocationTest, TheAudioCallbackNeverAllocatesWhileAScoreLoopsAndStops)
{
    auto* scheduler = new test::FakeScheduler;
    ScorePlayheadClock clock;
    ScorePlayer player({hostService,
                        library,
                        clock,
                        nullptr,
                        std::unique_ptr<Scheduler>(scheduler),
                        std::make_unique<test::OfflinePlayerTime>(*scheduler),
                        {}});
    ScoreContent content;
    for (int i = 0; i < 8; ++i) {
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = 33 + i;
        note.onset = 0.25 * i;
        note.duration = 0.25;
        note.velocity = 0.8f;
        content.notes.emplace_back(note);
    }
    const Score score(Uuid::random(), std::move(content));
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    player.play(score, 0, 1.0, 0.0);
    for (int step = 0; step < 40; ++step) {
        scheduler->advance(0.05, [this](double time) { renderOnAudioThread(time); });
        // After 31 steps, at 1.55 s, the score's 2 s are not over; nine more steps render what
        // follows the stop.
        if (step == 30)
            player.stop();
    }
    EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(33), frameAt(0.3), frameAt(0.5)), 0.001);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

// A client that breaks the rule once, to show that the counter sees what the audio
// thread does.
class AllocatingClient final : public AudioClient {
public:
    void prepare(double, int) override {}
    void render(const AudioRenderContext&, float*, float*) noexcept override
    {
        // The exchange yields true once only: 0.01 s is 480 frames, eight cycles of up to 64, yet
        // one allocation is counted.
        if (allocate.exchange(false)) {
            int* volatile kept = new int(1); // volatile: the pair may not be optimised away
            delete kept;
        }
    }
    std::atomic<bool> allocate{true};
};

TEST_F(RealtimeAllocationTest, TheCounterSeesAnAllocationOnTheAudioThread)
{
    test::AllocationCounter::allocations = 0;
    hostService.host().addClient(std::make_shared<AllocatingClient>());
    renderOnAudioThread(0.01);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 1);
}

} // namespace
} // namespace qv
