#pragma once

#include "AudioFixtures.h"
#include "FakeScheduler.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <cmath>
#include <memory>
#include <vector>

namespace qv::test {

// The audio services on an offline host at 48 kHz with 64-frame cycles and the
// synthetic recordings; `advance` moves fake time and renders the audio that goes with it.
class OfflineAudioFixture : public TemporaryFolderTest {
protected:
    static constexpr double rate = 48000.0;

    OfflineAudioFixture()
    {
        hostService.host().startOffline(rate, 64);
        library.loadAll();
    }

    // Runs the scheduler `seconds` on, rendering up to each step's time before it runs.
    void advance(double seconds, FakeScheduler& scheduler)
    {
        scheduler.advance(seconds, [this](double time) { renderUntil(time); });
    }

    void renderUntil(double time)
    {
        const auto target = static_cast<std::int64_t>(std::llround(time * rate));
        const auto frames = target - static_cast<std::int64_t>(left.size());
        if (frames <= 0)
            return;
        auto render = hostService.host().renderOffline(frames);
        left.insert(left.end(), render.left.begin(), render.left.end());
    }

    std::size_t frameAt(double seconds) const
    {
        return static_cast<std::size_t>(std::llround(seconds * rate));
    }

    std::vector<AudioDeviceDescription> devices;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AudioDeviceManager deviceManager{defaults, std::make_unique<FakeAudioSystem>(devices)};
    AudioHostService hostService{deviceManager};
    BassSampleLibrary library{syntheticSampleFolder()};
    std::vector<float> left;
};

} // namespace qv::test
