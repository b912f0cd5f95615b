#include "FakeMonotonicClock.h"

#include "Shell/Watchdog/AudioWatchdog.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

using FakeClock = test::FakeMonotonicClock;

// The amplifier engine's settings: timeout 3 s, checks every 2 s, 3 attempts.
class AudioWatchdogTest : public ::testing::Test {
protected:
    AudioWatchdogTest()
    {
        watchdog.onDeadEngine = [this] { ++deadCalls; };
        watchdog.onRecoveryFailed = [this] { ++failedCalls; };
    }
    void at(std::chrono::milliseconds step)
    {
        clock.advance(step);
        watchdog.checkHeartbeat();
    }

    FakeClock clock;
    AudioWatchdog watchdog{3.0, 2.0, 3, clock};
    int deadCalls = 0;
    int failedCalls = 0;
};

TEST_F(AudioWatchdogTest, StartAndStopAreIdempotentAndDriveTheTimer)
{
    EXPECT_FALSE(watchdog.isActive());
    watchdog.stop();
    watchdog.start();
    EXPECT_TRUE(watchdog.isActive());
    EXPECT_TRUE(watchdog.isTimerRunning());
    // A second start does not refresh the heartbeat baseline.
    clock.advance(2500ms);
    watchdog.start();
    at(1000ms);
    EXPECT_EQ(deadCalls, 1);
    watchdog.stop();
    EXPECT_FALSE(watchdog.isActive());
    EXPECT_FALSE(watchdog.isRecovering());
    EXPECT_FALSE(watchdog.isTimerRunning());
}

TEST_F(AudioWatchdogTest, DetectsOnlyAHeartbeatStrictlyOlderThanTheTimeout)
{
    watchdog.start();
    watchdog.heartbeat();
    at(2000ms);
    at(1000ms); // exactly the timeout
    EXPECT_EQ(deadCalls, 0);
    at(1ms);
    EXPECT_EQ(deadCalls, 1);
    EXPECT_TRUE(watchdog.isRecovering());
}

TEST_F(AudioWatchdogTest, InactiveWatchdogChecksNothing)
{
    at(10000ms);
    EXPECT_EQ(deadCalls, 0);
}

TEST_F(AudioWatchdogTest, GracePeriodSuspendsChecksThenJudgesFromItsEnd)
{
    watchdog.start();
    at(4000ms);
    ASSERT_EQ(deadCalls, 1);
    at(4000ms); // 4 s into the 5 s grace
    EXPECT_EQ(deadCalls, 1);
    at(1000ms); // grace over; the engine counts as alive from now
    EXPECT_FALSE(watchdog.isRecovering());
    EXPECT_EQ(deadCalls, 1);
    at(3000ms);
    EXPECT_EQ(deadCalls, 1);
    at(1ms);
    EXPECT_EQ(deadCalls, 2);
}

TEST_F(AudioWatchdogTest, HeartbeatDuringRecoveryRefreshes)
{
    watchdog.start();
    at(4000ms);
    clock.advance(6000ms);
    watchdog.heartbeat(); // after the grace ended, before any check
    at(2000ms);
    EXPECT_EQ(deadCalls, 1);
}

TEST_F(AudioWatchdogTest, ThreeDeadEngineCallsThenRecoveryFailed)
{
    watchdog.start();
    for (int detection = 0; detection < 4; ++detection) {
        at(4000ms);
        at(5000ms); // let the grace period run out
    }
    EXPECT_EQ(deadCalls, 3);
    EXPECT_EQ(failedCalls, 1);
    EXPECT_FALSE(watchdog.isActive());
    EXPECT_FALSE(watchdog.isTimerRunning());
    // Started again inside the same series, it fails again without a restart.
    watchdog.start();
    at(4000ms);
    EXPECT_EQ(deadCalls, 3);
    EXPECT_EQ(failedCalls, 2);
}

TEST_F(AudioWatchdogTest, SeriesResetsOnlyOnAHealthyCheckAfterThirtySeconds)
{
    watchdog.start();
    at(4000ms); // attempt 1 opens the series
    at(5000ms);
    // More than 30 s after the series began, but the engine is dead: the series goes on.
    at(22000ms);
    EXPECT_EQ(watchdog.recoveryAttempts(), 2);
    at(5000ms);
    watchdog.heartbeat();
    at(1000ms); // 37 s after the first attempt, fresh heartbeat
    EXPECT_EQ(watchdog.recoveryAttempts(), 0);
    EXPECT_EQ(deadCalls, 2);
}

TEST_F(AudioWatchdogTest, WithoutActionsAttemptsAreStillCountedAndTheWatchdogStops)
{
    AudioWatchdog bare(3.0, 2.0, 1, clock);
    bare.start();
    clock.advance(4000ms);
    bare.checkHeartbeat();
    clock.advance(9000ms);
    bare.checkHeartbeat();
    EXPECT_EQ(bare.recoveryAttempts(), 2);
    EXPECT_FALSE(bare.isActive());
}

TEST_F(AudioWatchdogTest, OwnerRestartingItsEngineKeepsCountingTheSeries)
{
    watchdog.onDeadEngine = [this] {
        ++deadCalls;
        watchdog.stop();
        watchdog.start();
    };
    watchdog.start();
    at(4000ms);
    at(4000ms);
    at(4000ms);
    at(4000ms);
    EXPECT_EQ(deadCalls, 3);
    EXPECT_EQ(failedCalls, 1);
}

} // namespace
} // namespace qv
