/*
 * Drives the pedalboard engine on an offline host and checks what it publishes, what it saves in
 * the defaults and what reaches the rendered sound. Tests move time by hand: audio advances
 * through play() or renderOffline(), delayed restarts through scheduler->advance(), and the
 * watchdog's clock through clock.elapsed. These three are independent, so a test that needs one of
 * them to pass has to step it explicitly.
 */
#include "PedalboardFixture.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

class PedalboardEngineTest : public test::PedalboardFixture {};

TEST_F(PedalboardEngineTest, AFirstRunStartsFromTheDefaultSound)
{
    EXPECT_EQ(engine.inputGain(), 0.0f);
    EXPECT_EQ(engine.outputGain(), 0.0f);
    EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList());
    for (auto name : EffectRack::pedalNames)
        EXPECT_EQ(engine.isEffectEnabled(name), name == "Compressor" || name == "EQ") << name;
    const auto& amp = engine.amp();
    EXPECT_EQ(amp.model, AmpModel::svt);
    EXPECT_EQ(engine.rack().amp.blend, 0.5f);
    EXPECT_EQ(engine.rack().amp.master, 0.7f);
    EXPECT_TRUE(engine.rack().cabinet.isEnabled);
    EXPECT_EQ(engine.rack().inputStage.currentGain(), 1.0f);
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(PedalboardEngineTest, LevelsArePublishedAsGivenButAppliedAndSavedWithinTheirRange)
{
    // The getter returns the number that was set, while the gain stage and the saved value keep to
    // the limits: 20 dB is cut to 12, a factor of 10^(12/20) = 3.981, and -40 dB is raised to -24,
    // a factor of 10^(-24/20) = 0.0631.
    engine.setInputGain(20.0f);
    EXPECT_EQ(engine.inputGain(), 20.0f);
    EXPECT_FLOAT_EQ(engine.rack().inputStage.targetGain, 3.981072f);
    EXPECT_EQ(defaults.number(PedalboardEngine::inputGainKey), 12.0);
    engine.setOutputGain(-40.0f);
    EXPECT_NEAR(engine.rack().outputStage.targetGain, 0.063096f, 1e-6);
    EXPECT_EQ(defaults.number(PedalboardEngine::outputGainKey), -24.0);
    auto amp = engine.amp();
    amp.bass = 1.3f;
    engine.setAmp(amp);
    EXPECT_EQ(engine.amp().bass, 1.3f);
    EXPECT_EQ(engine.rack().amp.bass, 1.3f);
}

TEST_F(PedalboardEngineTest, EffectSwitchesGoByExactName)
{
    int changes = 0;
    QObject::connect(&engine, &PedalboardEngine::effectsChanged, [&] { ++changes; });
    engine.setEffectEnabled("reverb", true);
    EXPECT_FALSE(engine.isEffectEnabled("Reverb"));
    EXPECT_EQ(changes, 1) << "observers re-read the pedals even when nothing switched";
    // A name that matches no pedal resolves to the EQ, so code that calls effectForName() directly
    // with a misspelt name works on the EQ's settings.
    EXPECT_EQ(&engine.rack().effectForName("unknown"), &engine.rack().effectForName("EQ"));
    engine.setEffectEnabled("Tape", true);
    engine.rack().compressor.threshold = -30.0f;
    // The reset puts the switches back but leaves a pedal's own settings alone: the threshold set
    // above survives it.
    engine.resetToDefaults();
    EXPECT_FALSE(engine.isEffectEnabled("Tape"));
    EXPECT_TRUE(engine.isEffectEnabled("Compressor"));
    EXPECT_EQ(engine.rack().compressor.threshold, -30.0f);
}

TEST_F(PedalboardEngineTest, TheLiveInputPlaysThroughTheChainOnlyWhileRunning)
{
    EXPECT_EQ(peak(play(0.1)), 0.0f);
    engine.start();
    ASSERT_TRUE(engine.isRunning()) << engine.error().toStdString();
    EXPECT_TRUE(engine.hasInputAudio());
    EXPECT_GT(peak(play(0.3), 4800), 0.05f);
    engine.tickMeters();
    EXPECT_GT(engine.inputLevel(), 0.0f);
    EXPECT_GT(engine.outputLevel(), 0.0f);
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.inputLevel(), 0.0f);
    EXPECT_EQ(peak(play(0.1)), 0.0f);
}

TEST_F(PedalboardEngineTest, AHostThatCannotStartHasNoInputAudio)
{
    AudioDeviceDescription nowhere;
    nowhere.name = "Nowhere Interface";
    nowhere.inputChannels = 2;
    nowhere.outputChannels = 2;
    devices.push_back(nowhere);
    deviceManager.refreshDevices();
    deviceManager.selectDevice("Nowhere Interface");
    // With the host stopped, the engine has to get the selected device going itself, and this one
    // exists just as an entry in the list.
    hostService.stop();
    engine.start();
    ASSERT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.error().isEmpty());
    // No input reaches the engine, so the window offers its demo banner.
    EXPECT_FALSE(engine.hasInputAudio());
    // The same device is still selected; a host that is already running is enough for the next
    // start to succeed.
    hostService.host().startOffline(rate, 64);
    engine.start();
    ASSERT_TRUE(engine.isRunning()) << engine.error().toStdString();
    EXPECT_TRUE(engine.hasInputAudio());
}

TEST_F(PedalboardEngineTest, OnlyTheUsersStopSwitchesThePedalsOff)
{
    engine.start();
    engine.setEffectEnabled("Reverb", true);
    // restart() stops at once and leaves the start to the scheduler, so the engine is down until
    // time is advanced.
    engine.restart(); // the watchdog's recovery
    EXPECT_FALSE(engine.isRunning());
    scheduler->advance(0.5);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_TRUE(engine.isEffectEnabled("Reverb"));

    deviceManager.setInputChannel(0);
    emit deviceManager.audioChannelsChanged();
    scheduler->advance(0.5);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_TRUE(engine.isEffectEnabled("Reverb"));

    engine.failRecovery("amp.error.watchdog");
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.error().isEmpty());
    EXPECT_TRUE(engine.isEffectEnabled("Reverb"));

    // A new start clears the error left by the failed recovery. The stop after it is the user's
    // own and switches off even the Compressor, which is on by default.
    engine.start();
    EXPECT_TRUE(engine.error().isEmpty());
    engine.stop();
    EXPECT_FALSE(engine.isEffectEnabled("Reverb"));
    EXPECT_FALSE(engine.isEffectEnabled("Compressor"));
}

TEST_F(PedalboardEngineTest, TheWatchdogHearsTheRenderPathWithoutAnyInput)
{
    engine.start();
    // Ten seconds pass in total, more than the four that make ASilentRenderPathIsRestarted
    // recover, but each second has its audio rendered before the check, so the heartbeat does not
    // go stale.
    for (int second = 0; second < 10; ++second) {
        hostService.host().renderOffline(48000); // no input at all: the demo case
        engine.tickMeters();
        clock.elapsed += std::chrono::seconds(1);
        engine.watchdog().checkHeartbeat();
    }
    EXPECT_EQ(engine.watchdog().recoveryAttempts(), 0);
    EXPECT_TRUE(engine.isRunning());
}

TEST_F(PedalboardEngineTest, ASilentRenderPathIsRestarted)
{
    engine.start();
    clock.elapsed += std::chrono::seconds(4);
    engine.watchdog().checkHeartbeat();
    EXPECT_EQ(engine.watchdog().recoveryAttempts(), 1);
    QCoreApplication::processEvents(); // the watchdog's restart is queued on the main thread
    EXPECT_FALSE(engine.isRunning());
    scheduler->advance(0.5);
    EXPECT_TRUE(engine.isRunning());
}

TEST_F(PedalboardEngineTest, DemoLoopsReplaceTheLiveInputWhileTheEngineRuns)
{
    auto loop = std::make_shared<const SampleBuffer>(test::toneAfterSilence(220.0, rate, 0.0, 0.5));
    engine.playDemo(loop, "lourd", true);
    EXPECT_FALSE(engine.isDemoPlaying()) << "a stopped engine ignores the demo";

    engine.start();
    auto stereo = std::make_shared<const SampleBuffer>(SampleBuffer::silent(rate, 2, 100));
    engine.playDemo(stereo, "funky", true);
    EXPECT_FALSE(engine.isDemoPlaying());

    engine.playDemo(loop, "lourd", true);
    EXPECT_TRUE(engine.isDemoPlaying());
    EXPECT_EQ(engine.currentDemoName(), "lourd");
    // One second is rendered from a half-second loop, so the window from 0.5 to 0.9 s falls in the
    // second pass and holds a tone just because the loop repeats.
    const auto out = hostService.host().renderOffline(static_cast<std::int64_t>(rate)).left;
    EXPECT_GT(test::toneMagnitude(out, rate, 220.0, frameAt(0.5), frameAt(0.9)), 0.01);

    // The live input is muted while the demo plays.
    engine.stopDemo();
    engine.playDemo(std::make_shared<const SampleBuffer>(SampleBuffer::silent(rate, 1, 4800)), "lourd",
                    false);
    // The demo has 4800 frames and does not repeat, yet the check starts at frame 12000: the live
    // input stays muted even after a one-shot demo has run out.
    const auto muted = play(0.5);
    EXPECT_LT(peak(muted, 12000), 1e-4f);
    engine.stop();
    EXPECT_FALSE(engine.isDemoPlaying());
}

TEST_F(PedalboardEngineTest, TheChainIsPreparedForTheRateTheStreamRunsAt)
{
    // Starting the host prepares the rack for its rate before the engine starts: the comb gets
    // 1116 * 192000 / 44100 = 4858 samples, cut to a whole number. The engine then refuses to run
    // at this rate and names it in its error.
    hostService.host().startOffline(192000.0, 64);
    // At 192 kHz a comb is four times its 48 kHz length, not cut at a smaller rate's storage.
    EXPECT_EQ(engine.rack().reverb.combLength(0), static_cast<int>(1116.0f * (192000.0f / 44100.0f)));
    engine.start();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_NE(engine.error().indexOf(QStringLiteral("192000")), -1) << engine.error().toStdString();

    hostService.host().startOffline(96000.0, 64);
    engine.start();
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(engine.rack().reverb.combLength(0), static_cast<int>(1116.0f * (96000.0f / 44100.0f)));
}

TEST_F(PedalboardEngineTest, AChainOrderIsSavedOnlyWhenItChanges)
{
    engine.setChainOrder(engine.chainOrder());
    EXPECT_FALSE(defaults.contains(PedalboardEngine::chainKey));
    auto order = engine.chainOrder();
    std::swap(order[0], order[1]);
    engine.setChainOrder(order);
    EXPECT_EQ(engine.chainOrder(), order);
    EXPECT_EQ(defaults.textList(PedalboardEngine::chainKey), order);
    EXPECT_EQ(engine.client().box().pendingVersion(), 2);
}

TEST_F(PedalboardEngineTest, ADeviceChangeStopsAndStartsOnceKeepingThePedals)
{
    engine.start();
    engine.setEffectEnabled("Delay", true);
    emit deviceManager.audioDeviceChanged(QStringLiteral("default"));
    EXPECT_FALSE(engine.isRunning());
    emit deviceManager.audioDeviceChanged(QStringLiteral("default")); // while stopped: nothing more
    // The start comes 0.4 s after the first signal: 0.39 s is too early and another 0.01 s is
    // enough. The five seconds at the end would bring out a late stop caused by the repeated
    // signal.
    scheduler->advance(0.39);
    EXPECT_FALSE(engine.isRunning());
    scheduler->advance(0.01);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_TRUE(engine.isEffectEnabled("Delay"));
    scheduler->advance(5.0);
    EXPECT_TRUE(engine.isRunning());
}

class DeniedMicrophoneTest : public test::PedalboardFixture {
protected:
    DeniedMicrophoneTest()
        : PedalboardFixture(std::make_unique<test::ScriptedMicrophone>(MicrophoneStatus::undetermined, false))
    {
    }
};

TEST_F(DeniedMicrophoneTest, ARefusedMicrophoneLeavesTheEngineStoppedWithoutAnError)
{
    devices.push_back({"Interface", 2, 2, true, true, 48000, {48000}});
    deviceManager.refreshDevices();
    engine.start();
    // The scripted microphone answers inside requestAccess(), so the refusal is already handled
    // when start() returns and there is nothing to wait for.
    EXPECT_TRUE(engine.micAccessDenied());
    EXPECT_TRUE(engine.error().isEmpty());
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.isStarting());
}

} // namespace
} // namespace qv
