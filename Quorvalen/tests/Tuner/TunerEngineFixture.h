#pragma once

#include "../Audio/AudioFixtures.h"
#include "../Audio/FakeScheduler.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "Tuner/TunerEngine.h"

#include <TestSupport/TemporaryFolder.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace qv::test {

// A microphone permission whose answer the test gives.
class FakeMicrophone final : public MicrophoneAccess {
public:
    MicrophoneStatus answer = MicrophoneStatus::authorised;
    std::function<void(bool)> pendingRequest;

    MicrophoneStatus status() const override { return answer; }
    void requestAccess(std::function<void(bool)> reply) override { pendingRequest = std::move(reply); }
};

// A tuner on an offline host at 48 kHz with a two-input interface; `feed` renders input
// through the host, and the analysis thread picks it up.
class TunerEngineFixture : public TemporaryFolderTest {
protected:
    static constexpr double rate = 48000.0;

    TunerEngineFixture() { hostService.host().startOffline(rate, 256); }

    std::unique_ptr<TunerEngine> makeEngine()
    {
        scheduler = new FakeScheduler;
        return std::make_unique<TunerEngine>(services(), std::unique_ptr<Scheduler>(scheduler));
    }

    TunerServices services()
    {
        return TunerServices{&hostService, &deviceManager, library_, &defaults, &microphone};
    }

    // Renders `seconds` of `input(t)` through the host, t running on from the last call;
    // returns the output's left channel.
    std::vector<float> feed(double seconds, const std::function<float(double)>& input)
    {
        const auto frames = static_cast<std::size_t>(seconds * rate);
        std::vector<float> signal(frames);
        for (std::size_t i = 0; i < frames; ++i)
            signal[i] = input(static_cast<double>(fed_ + i) / rate);
        fed_ += frames;
        auto render = hostService.host().renderOffline(static_cast<std::int64_t>(frames), signal.data());
        return render.left;
    }

    static std::function<float(double)> sine(double frequency, float amplitude = 0.5f)
    {
        return [=](double t) {
            return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * t));
        };
    }

    static float silence(double) { return 0.0f; }

    std::size_t frameAt(double seconds) const
    {
        return static_cast<std::size_t>(std::llround(seconds * rate));
    }

    // Feeds the tone a quarter second at a time until `done`, or gives up after 40 rounds.
    bool feedUntil(const std::function<float(double)>& input, const std::function<bool()>& done)
    {
        for (int round = 0; round < 40; ++round) {
            feed(0.25, input);
            if (QTest::qWaitFor(done, 250))
                return true;
        }
        return false;
    }

    std::vector<AudioDeviceDescription> devices{
        {"USB Audio Interface", 2, 2, true, true, 48000, {44100, 48000}},
    };
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    // The sound server describes the interface as a USB device.
    FakeAudioSystem* system = nullptr;
    AudioDeviceManager deviceManager{defaults, [this] {
                                         auto made = std::make_unique<FakeAudioSystem>(devices);
                                         made->connections["USB Audio Interface"] = {"usb", ""};
                                         system = made.get();
                                         return made;
                                     }()};
    AudioHostService hostService{deviceManager};
    BassSampleLibrary library{syntheticSampleFolder()};
    FakeMicrophone microphone;
    FakeScheduler* scheduler = nullptr;
    BassSampleLibrary* library_ = &library;

private:
    std::size_t fed_ = 0;
};

} // namespace qv::test
