#include "QuorvalenAudio/Effects/CabinetDSP.h"

#include "Effects/TestSignals.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::rate;

double gainAt(CabinetDSP& cab, float frequency)
{
    const std::vector<float> in = test::sine(frequency, rate, 24000, 0.1f);
    const std::vector<float> out = test::runBlocks(cab, in, rate);
    return test::decibels(test::rms(out, 12000) / test::rms(in, 12000));
}

TEST(CabinetDSPTest, DirectInputAndDisabledLeaveTheBufferUnchanged)
{
    const std::vector<float> in = test::bassPhrase(rate);
    CabinetDSP di;
    di.currentType = CabType::di;
    EXPECT_EQ(test::runBlocks(di, in, rate), in);
    CabinetDSP off;
    off.isEnabled = false;
    EXPECT_EQ(test::runBlocks(off, in, rate), in);
}

TEST(CabinetDSPTest, SpeakersRollOffTheTopAndKeepTheLowEnd)
{
    for (CabType type : {CabType::bass4x10, CabType::bass1x15, CabType::bass8x10, CabType::combo1x12}) {
        CabinetDSP cab;
        cab.currentType = type;
        EXPECT_LT(gainAt(cab, 12000.0f), -15.0) << rawValue(type);
        EXPECT_GT(gainAt(cab, 100.0f), 0.0) << rawValue(type);
    }
}

TEST(CabinetDSPTest, FollowsATypeChangeAtTheNextBuffer)
{
    CabinetDSP cab;
    const double tight = gainAt(cab, 1500.0f);
    cab.currentType = CabType::bass1x15;
    const double round = gainAt(cab, 1500.0f);
    EXPECT_GT(tight - round, 6.0);
}

} // namespace
} // namespace qv
