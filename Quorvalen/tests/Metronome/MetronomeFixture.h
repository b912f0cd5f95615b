#pragma once

#include "Audio/AudioFixtures.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Metronome/MetronomeEngine.h"
#include "Shell/Watchdog/MonotonicClock.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <memory>
#include <vector>

namespace qv::test {

// A clock that a test moves by hand.
class ManualClock final : public MonotonicClock {
public:
    TimePoint now() const override { return time; }
    void advance(double seconds)
    {
        time += std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
    }
    TimePoint time{};
};

// The metronome on an offline host at 44.1 kHz with 256-frame cycles; `render` runs the
// graph and returns the left channel.
class MetronomeFixture : public TemporaryFolderTest {
protected:
    static constexpr double rate = 44100.0;

    MetronomeFixture() { hostService.host().startOffline(rate, 256); }

    MetronomeEngine& engine()
    {
        if (!engine_)
            engine_ = std::make_unique<MetronomeEngine>(hostService, defaults, clock);
        return *engine_;
    }
    void remake() { engine_.reset(); }

    std::vector<float> render(std::int64_t frames) { return hostService.host().renderOffline(frames).left; }

    std::vector<AudioDeviceDescription> devices;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AudioDeviceManager deviceManager{defaults, std::make_unique<FakeAudioSystem>(devices)};
    AudioHostService hostService{deviceManager};
    ManualClock clock;

private:
    std::unique_ptr<MetronomeEngine> engine_;
};

} // namespace qv::test
