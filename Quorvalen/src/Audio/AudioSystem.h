#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <memory>
#include <optional>

namespace qv {

// The machine's sound devices as the device manager sees them; tests substitute one.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // [main thread] The devices of `backend` in the order its server reports them; none
    // when the server did not answer this time.
    virtual std::optional<AudioDeviceList> devices(AudioBackend backend) = 0;
};

// The sound server the host would open (JACK, else PulseAudio, else ALSA).
std::unique_ptr<AudioSystem> makeMachineAudioSystem();

} // namespace qv
