#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace qv {

// The machine's sound devices as the device manager sees them; tests substitute one.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // [main thread] The devices in the order the sound server reports them.
    virtual std::vector<AudioDeviceDescription> devices() = 0;
};

// The sound server the host would open (JACK, else PulseAudio, else ALSA).
std::unique_ptr<AudioSystem> makeMachineAudioSystem();

} // namespace qv
