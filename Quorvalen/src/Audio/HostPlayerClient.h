#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include <memory>

namespace qv {

class AudioHostService;

// A sample player joined to the shared audio host for its owner's lifetime; the note
// and chord players each sound through one. [main thread]
class HostPlayerClient {
public:
    HostPlayerClient(AudioHostService& service, int voiceCount, float gain = 1.0f);
    ~HostPlayerClient();
    HostPlayerClient(const HostPlayerClient&) = delete;
    HostPlayerClient& operator=(const HostPlayerClient&) = delete;

    SamplePlayer& player() const { return *player_; }

    // Starts the host when it is not running and lets this player sound; false when the
    // host cannot run (its error stays with the host service).
    bool ensureRunning();
    void pause();
    bool isRunning() const;

private:
    AudioHostService& service_;
    std::shared_ptr<SamplePlayer> player_;
    AudioClientHandle handle_;
};

} // namespace qv
