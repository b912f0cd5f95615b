/*
 * Puts a PedalboardEngine on the offline host and lets tests move its timers and its watchdog
 * clock by hand. The raw scheduler pointers are for steering; the two engines own the objects, so
 * each pointer is valid just as long as its engine lives.
 */
#pragma once

#include "Audio/OfflineAudioFixture.h"

#include "Audio/AudioEngine.h"
#include "Pedalboard/PedalboardEngine.h"

#include <chrono>
#include <cmath>

namespace qv::test {

class PedalboardClock final : public MonotonicClock {
public:
    TimePoint now() const override { return TimePoint(elapsed); }
    // Starts at 1000 s, not at zero, and stands still until a test adds to it.
    std::chrono::milliseconds elapsed{std::chrono::seconds(1000)};
};

// A microphone whose answer the test decides.
class ScriptedMicrophone final : public MicrophoneAccess {
public:
    explicit ScriptedMicrophone(MicrophoneStatus status, bool grants = true)
        : status_(status), grants_(grants)
    {
    }
    MicrophoneStatus status() const override { return status_; }
    // Answers before it returns, and leaves status() as it was.
    void requestAccess(std::function<void(bool)> answer) override { answer(grants_); }

private:
    MicrophoneStatus status_;
    bool grants_;
};

// The amplifier engine on the offline host of the audio fixture, with a scheduler and a watchdog
// clock moved by hand.
class PedalboardFixture : public OfflineAudioFixture {
protected:
    explicit PedalboardFixture(
        std::unique_ptr<MicrophoneAccess> microphone = std::make_unique<MicrophoneAccess>())
        : engine(PedalboardEngine::Dependencies{hostService, deviceManager, defaults, &notes},
                 std::unique_ptr<Scheduler>(scheduler), std::move(microphone), clock)
    {
    }

    // Renders `seconds` of `input` (a sine when empty) and keeps the left output.
    std::vector<float> play(double seconds, float amplitude = 0.5f, double frequency = 110.0)
    {
        // Every call starts the sine at phase zero, so two plays of the same length feed the same
        // samples and their peaks can be compared.
        const auto frames = static_cast<std::int64_t>(seconds * rate);
        std::vector<float> input(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = amplitude
                       * static_cast<float>(std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate));
        return hostService.host().renderOffline(frames, input.data()).left;
    }

    // Gives 0 for an empty buffer or when `from` lies past the end.
    static float peak(const std::vector<float>& samples, std::size_t from = 0)
    {
        float result = 0.0f;
        for (std::size_t i = from; i < samples.size(); ++i)
            result = std::max(result, std::fabs(samples[i]));
        return result;
    }

    // Declared before the engine, because members are built in this order and the constructor
    // hands the pointer on.
    FakeScheduler* scheduler = new FakeScheduler;
    PedalboardClock clock;
    FakeScheduler* noteScheduler = new FakeScheduler;
    AudioEngine notes{hostService, library, std::unique_ptr<Scheduler>(noteScheduler)};
    PedalboardEngine engine;
};

} // namespace qv::test
