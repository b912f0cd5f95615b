/*
 * Counts scale readings in a defaults store and checks at which of them the user is asked for a
 * review. The tests seed the counters, and play() gathers one answer per reading, so the place of
 * the true in the list is the rule under test.
 */
#include "Shell/Review/ReviewCounters.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class ReviewCountersTest : public test::TemporaryFolderTest {
protected:
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};

    std::vector<bool> play(int times)
    {
        std::vector<bool> answers;
        for (int index = 0; index < times; ++index)
            answers.push_back(registerScaleRead(defaults));
        return answers;
    }
};

TEST_F(ReviewCountersTest, FirstLaunchNeverAsksButKeepsCounting)
{
    defaults.setInteger("Quorvalen.launchCount", 1);
    EXPECT_EQ(play(10), std::vector<bool>(10, false));
    EXPECT_EQ(defaults.integer("Quorvalen.scaleReadCount"), 10);
}

TEST_F(ReviewCountersTest, AsksOnceFromTheThirdLaunchAndEighthPlay)
{
    defaults.setInteger("Quorvalen.launchCount", 5);
    defaults.setInteger("Quorvalen.scaleReadCount", 6);
    // Readings 7, 8 and 9: the eighth asks and sets the flag, which keeps the ninth quiet.
    EXPECT_EQ(play(3), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(defaults.integer("Quorvalen.scaleReadCount"), 9);
    EXPECT_EQ(defaults.boolean("Quorvalen.hasRequestedReview"), true);
}

TEST_F(ReviewCountersTest, ThirdLaunchWithManyPlaysAsksAtTheNextPlay)
{
    defaults.setInteger("Quorvalen.launchCount", 3);
    defaults.setInteger("Quorvalen.scaleReadCount", 20);
    // Reading 21 asks, as eight is a least count and not an exact one.
    EXPECT_EQ(play(2), (std::vector<bool>{true, false}));
    EXPECT_EQ(defaults.integer("Quorvalen.scaleReadCount"), 22);
}

} // namespace
} // namespace qv
