#include "Audio/StandInAudioThread.h"
#include "MetronomeFixture.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

class MetronomeRealtimeTest : public test::MetronomeFixture {
protected:
    // One second on the stand-in audio thread; the largest sample of it.
    float second()
    {
        std::vector<float> left(44100), right(44100);
        audioThread.render(left.data(), right.data(), 44100);
        float peak = 0;
        for (const float sample : left)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }

    // Built after the base fixture has started the host and destroyed before it, so the host
    // outlives this thread.
    test::StandInAudioThread audioThread{hostService.host()};
};

TEST_F(MetronomeRealtimeTest, TheCallbackNeverAllocatesWhileTheMetronomeChangesAndSwapsSounds)
{
    engine().start();
    second();
    // Reset after a first second of sound, so start-up costs do not count. The vectors made in
    // second() must stay uncounted too, or zero could not be reached.
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    engine().setSubdivision(MetronomeSubdivision::sixteenth);
    // Proves that clicks are really sounding, since a silent callback could pass the allocation
    // check without doing any work.
    EXPECT_GT(second(), 0.1f);
    engine().setTempo(300);
    engine().setSoundName("rimshot");
    EXPECT_GT(second(), 0.1f);
    engine().setSignature(TimeSignature(13, RhythmicValue::oneHundredTwentyEighth));
    engine().playPreviewClick();
    engine().setSoundName("electronic");
    EXPECT_GT(second(), 0.1f);
    engine().stop();
    second();
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

} // namespace
} // namespace qv
