#include "AllocationCounter.h"
#include "OfflineAudioFixture.h"

#include "Audio/AudioEngine.h"
#include "Audio/ChordPlaybackEngine.h"

#include "MusicTheory/Chord.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Arms or disarms the allocation counter for the rest of the cycle; placed before and
// after the players, it brackets their render calls.
class ArmingClient final : public AudioClient {
public:
    explicit ArmingClient(bool arm) : arm_(arm) {}
    void prepare(double, int) override {}
    void render(const AudioRenderContext&, float*, float*) noexcept override
    {
        test::AllocationCounter::armed = arm_;
    }

private:
    bool arm_;
};

class RealtimeAllocationTest : public test::OfflineAudioFixture {
protected:
    AudioClientHandle arm = hostService.host().addClient(std::make_shared<ArmingClient>(true));
    test::FakeScheduler* noteScheduler = new test::FakeScheduler;
    test::FakeScheduler* chordScheduler = new test::FakeScheduler;
    AudioEngine notes{hostService, library, std::unique_ptr<Scheduler>(noteScheduler)};
    ChordPlaybackEngine chords{hostService, library, std::unique_ptr<Scheduler>(chordScheduler)};
    AudioClientHandle disarm = hostService.host().addClient(std::make_shared<ArmingClient>(false));
};

TEST_F(RealtimeAllocationTest, TheAudioCallbackNeverAllocatesWhileNotesAndChordsPlay)
{
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    notes.playScale({24, 28, 33, 40, 47, 55, 60, 62}, 240);
    chords.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::arpeggio);
    chords.playChord(*Chord::parse("Am7"));
    for (int step = 0; step < 60; ++step) {
        noteScheduler->advance(0.05, [this](double time) { renderUntil(time); });
        chordScheduler->advance(0.05);
        if (step == 20) {
            chords.setPlaybackMode(ChordPlaybackEngine::PlaybackMode::block);
            chords.playChord(*Chord::parse("F/C"));
        }
        if (step == 35)
            chords.playSequence({40, 43, 47, 50, 60}, 0.1, 0.15, 0.3);
    }
    test::AllocationCounter::armed = false;
    EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(40), frameAt(0.75), frameAt(0.95)), 0.01);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

} // namespace
} // namespace qv
