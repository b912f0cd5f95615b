/*
 * Drives the tuner engine from rendered input to published reading, and checks the note arithmetic
 * and the monitoring rule on their own. Audio goes through the offline host to an analysis thread,
 * so readings are polled with feedUntil instead of being checked after one feed. Restarts after a
 * device change wait on the fake scheduler and happen when a test advances it. The stored concert
 * pitch, the microphone permission and the device's connection are set by the tests, and signal
 * spies count the starts and stops.
 */
#include "TunerEngineFixture.h"

#include "QuorvalenPlatform/Audio/InputTap.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/MonitorPolicy.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace qv {
namespace {

using test::TunerEngineFixture;

// The distance from A4 is rounded to whole semitones and the remainder becomes the cents. 445 Hz
// against 440 is 19.56 cents, so it reads A4 +20, while against A4 = 445 it reads 0.
TEST(TunerNoteTest, NamesTheNearestNoteAndRoundsHalvesAwayFromZero)
{
    struct Case {
        double frequency, a4;
        int pitchClass, octave, cents;
    };
    const Case cases[] = {
        {110.0, 440, 9, 2, 0},
        {41.2, 440, 4, 1, 0},
        {445.0, 440, 9, 4, 20},
        {445.0, 445, 9, 4, 0},
        {30.87, 440, 11, 0, 0},
        // Half-way between A4 and A♯4, and between G♯4 and A4.
        {440 * std::pow(2.0, 0.5 / 12), 440, 10, 4, -50},
        {440 * std::pow(2.0, -0.5 / 12), 440, 8, 4, 50},
    };
    // The two half-way cases show that rounding is done on the distance from A4: +0.5 goes to +1,
    // giving A♯4 at -50, and -0.5 goes to -1, giving G♯4 at +50. Rounding a MIDI number such as
    // 68.5 upwards would name A4 in the second case.
    for (const auto& c : cases) {
        const auto note = noteForFrequency(c.frequency, c.a4);
        EXPECT_EQ(note, (TunerNote{c.pitchClass, c.octave, c.cents})) << c.frequency << " at A4 = " << c.a4;
    }
}

class TunerEngineTest : public TunerEngineFixture {};

TEST_F(TunerEngineTest, TakesAStoredConcertPitchOnlyWithin430To450)
{
    for (const auto& [stored, expected] : {std::pair{442.0, 442.0}, {429.9, 440.0}, {450.1, 440.0}}) {
        defaults.setNumber(TunerEngine::referenceKey, stored);
        // A new engine is made for each value because this checks what is read at construction;
        // values outside the range fall back to 440.
        EXPECT_EQ(makeEngine()->referenceA4(), expected) << stored;
    }
    defaults.remove(TunerEngine::referenceKey);
    auto engine = makeEngine();
    EXPECT_EQ(engine->referenceA4(), 440.0);
    engine->setReferenceA4(460);
    // The setter stores 460 without checking the range. The check is made on reading, so the next
    // engine starts at 440.
    EXPECT_EQ(defaults.number(TunerEngine::referenceKey), 460.0);
    EXPECT_EQ(makeEngine()->referenceA4(), 440.0);
    // A value written to the store from elsewhere is followed when it is valid.
    defaults.setNumber(TunerEngine::referenceKey, 445.0);
    EXPECT_EQ(engine->referenceA4(), 445.0);
}

TEST_F(TunerEngineTest, ASineAt110HzReadsA2InTuneAndSilenceClearsTheReading)
{
    auto engine = makeEngine();
    engine->start();
    ASSERT_TRUE(engine->isListening());
    EXPECT_FALSE(engine->error());

    // Once the window holds only the tone, the reading is A2 at 0 cents and stays there.
    ASSERT_TRUE(feedUntil(sine(110), [&] {
        return engine->detectedNote() == 9 && engine->noteOctave() == 2 && engine->cents() == 0;
    }));
    // The smoothed frequency settles on the tone.
    EXPECT_TRUE(feedUntil(sine(110), [&] { return std::fabs(engine->frequency() - 110.0) < 0.05; }));
    EXPECT_EQ(engine->noteName(), QStringLiteral("A"));
    EXPECT_EQ(engine->noteOctave(), 2);
    EXPECT_EQ(engine->cents(), 0);

    // Silence has to pass through the analysis too, so the old reading stays for a while.
    // Afterwards the name and octave are empty and the numbers are 0, which means that cents of 0
    // count as in tune only together with a note.
    ASSERT_TRUE(feedUntil(silence, [&] { return !engine->detectedNote(); }));
    EXPECT_EQ(engine->frequency(), 0.0);
    EXPECT_FALSE(engine->noteName());
    EXPECT_FALSE(engine->noteOctave());
    EXPECT_EQ(engine->cents(), 0);

    engine->stop();
    EXPECT_FALSE(engine->isListening());
}

TEST_F(TunerEngineTest, ReadsEachDeviceRateRightDownToB0)
{
    for (const double deviceRate : {44100.0, 96000.0}) {
        // The host is restarted at the new rate before the engine is made and started, so the
        // capture begins at that rate.
        hostService.host().startOffline(deviceRate, 256);
        auto engine = makeEngine();
        engine->start();
        // The fixture computes t as frame / 48000. Multiplying by 48000 / deviceRate turns it back
        // into frame / deviceRate: at 96 kHz, frame 96000 arrives as t = 2 and becomes 1 s.
        // Without this the tone would sound an octave too high there.
        const auto input = [deviceRate](double t) {
            // The fixture renders at its own 48 kHz clock: scale time to the device's.
            return 0.5f
                   * static_cast<float>(std::sin(2 * std::numbers::pi * 30.8677 * t * 48000.0 / deviceRate));
        };
        // B0, not B1: the window holds two periods of it at every rate.
        EXPECT_TRUE(feedUntil(input, [&] {
            return engine->detectedNote() == 11 && engine->noteOctave() == 0 && engine->cents() == 0;
        })) << deviceRate;
    }
}

TEST_F(TunerEngineTest, AChannelChangeWhileListeningRestartsAfterATenthOfASecond)
{
    auto engine = makeEngine();
    QSignalSpy listening(engine.get(), &TunerEngine::listeningChanged);
    deviceManager.setInputChannel(1); // idle: nothing happens
    EXPECT_TRUE(listening.isEmpty());

    engine->start();
    ASSERT_TRUE(feedUntil(sine(110), [&] { return engine->detectedNote().has_value(); }));
    // The change stops the engine and drops the reading at once; only the new start is delayed.
    deviceManager.setInputChannel(0);
    EXPECT_FALSE(engine->isListening());
    EXPECT_FALSE(engine->detectedNote());
    // 0.09 s is just short of the delay, and the next step brings the total to 0.11 s, just past
    // it.
    scheduler->advance(0.09);
    EXPECT_FALSE(engine->isListening());
    scheduler->advance(0.02);
    EXPECT_TRUE(engine->isListening());
    // The three signals are the first start, the stop on the channel change and the delayed start.
    // The change made while idle added none.
    ASSERT_EQ(listening.size(), 3);
}

TEST_F(TunerEngineTest, RepeatedFailedStartsLeaveOneConfigurationObserver)
{
    // Every tap of the host taken: the capture cannot start.
    std::vector<std::shared_ptr<InputTap>> taps;
    for (int i = 0; i < AudioHost::maximumTaps; ++i) {
        // The test keeps each tap so that the same object can be handed back for removal below,
        // which frees exactly one place for the capture.
        taps.push_back(std::make_shared<InputTap>(64));
        ASSERT_TRUE(hostService.host().addInputTap(taps.back()));
    }
    auto engine = makeEngine();
    for (int attempt = 0; attempt < 3; ++attempt) {
        engine->start();
        EXPECT_FALSE(engine->isListening());
        EXPECT_EQ(engine->error(), localized("tuner.error.noMic"));
    }
    hostService.host().removeInputTap(taps.back());
    engine->start();
    ASSERT_TRUE(engine->isListening());
    EXPECT_FALSE(engine->error());

    // The spy is made after the successful start, so it counts the restart alone. The signal is
    // emitted by hand, with no real change of device, and 0.2 s covers the restart delay.
    QSignalSpy listening(engine.get(), &TunerEngine::listeningChanged);
    emit deviceManager.audioDeviceChanged(QStringLiteral("default"));
    scheduler->advance(0.2);
    // One stop and one start, not one per failed attempt.
    EXPECT_EQ(listening.size(), 2);
    EXPECT_TRUE(engine->isListening());
}

TEST_F(TunerEngineTest, ADeniedMicrophoneIsReportedWithoutAnError)
{
    auto engine = makeEngine();
    QSignalSpy denied(engine.get(), &TunerEngine::micAccessDeniedChanged);
    microphone.answer = MicrophoneStatus::undetermined;
    engine->start();
    // The fake holds the engine's reply until the test calls it. The assertion stops the test here
    // if no request was made, since calling an empty std::function throws.
    ASSERT_TRUE(microphone.pendingRequest);
    microphone.pendingRequest(false);
    EXPECT_TRUE(engine->micAccessDenied());
    EXPECT_FALSE(engine->isListening());
    EXPECT_FALSE(engine->error());

    microphone.answer = MicrophoneStatus::denied;
    // Drops the signals of the refusal above. The flag is already true at this point, so a signal
    // sent only on a change of value would not reach the view.
    denied.clear();
    engine->start();
    // The denial is published again, so the view can show its alert again.
    ASSERT_EQ(denied.size(), 2);
    EXPECT_TRUE(denied.last().at(0).toBool());

    // Permission granted later is picked up by the next start, which also withdraws the denial.
    microphone.answer = MicrophoneStatus::authorised;
    engine->start();
    EXPECT_FALSE(engine->micAccessDenied());
    EXPECT_TRUE(engine->isListening());
}

TEST_F(TunerEngineTest, MonitorsInterfacesAtAQuarterButNeverABuiltInMicrophone)
{
    auto engine = makeEngine();
    engine->start();
    ASSERT_TRUE(engine->isMonitoring());
    const auto output = feed(0.1, [](double) { return 0.8f; });
    // A steady 0.8 comes out as 0.8 × 0.25 = 0.2. The last sample is read, so the start of the
    // output does not matter.
    EXPECT_NEAR(output.back(), 0.2f, 1e-6f);
    engine->stop();
    EXPECT_NEAR(feed(0.01, [](double) { return 0.8f; }).back(), 0.0f, 1e-6f);

    // An on-board codec whose name says nothing of a microphone: the server says it is on PCI.
    const std::string onBoard = "Family 17h/19h HD Audio Controller Analog Stereo";
    system->connections[onBoard] = {"pci", ""};
    devices = {{onBoard, 2, 2, true, true, 48000, {48000}}};
    deviceManager.refreshDevices();
    engine->start();
    ASSERT_TRUE(engine->isListening());
    // Monitoring is decided apart from capture: the tuner still listens to the built-in device but
    // sends none of it to the output.
    EXPECT_FALSE(engine->isMonitoring());
    EXPECT_NEAR(feed(0.1, [](double) { return 0.8f; }).back(), 0.0f, 1e-6f);
}

TEST(MonitorPolicyTest, MonitorsOnlyDevicesTheServerCallsExternalInterfaces)
{
    // Bus and form factor both count. An external bus is not enough, as the USB webcam and headset
    // show, and a form factor such as hifi does no harm. An unknown bus or no answer means no
    // monitoring.
    const std::vector<std::pair<std::optional<DeviceConnection>, bool>> cases{
        {DeviceConnection{"usb", ""}, true},
        {DeviceConnection{"firewire", ""}, true},
        {DeviceConnection{"thunderbolt", "hifi"}, true},
        {DeviceConnection{"pci", ""}, false},
        {DeviceConnection{"pci", "internal"}, false},
        {DeviceConnection{"usb", "webcam"}, false},
        {DeviceConnection{"usb", "headset"}, false},
        {DeviceConnection{"", ""}, false},
        {std::nullopt, false}, // JACK's "system", or a server that does not answer
    };
    for (const auto& [connection, monitored] : cases)
        EXPECT_EQ(isExternalInterface(connection), monitored)
            << (connection ? connection->bus + "/" + connection->formFactor : std::string("unknown"));
}

} // namespace
} // namespace qv
