#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"
#include "QuorvalenPlatform/Audio/DeviceConnection.h"

#include <memory>
#include <optional>
#include <string>

namespace qv {

// The machine's sound devices as the device manager sees them; tests substitute one.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // [main thread or the device manager's worker, one call at a time] The devices of
    // `backend` in the order its server reports them; none when the server did not answer
    // this time.
    virtual std::optional<AudioDeviceList> devices(AudioBackend backend) = 0;
    // [main thread] How the input device listed by `backend` under `name` is attached; none
    // when the server does not say.
    virtual std::optional<DeviceConnection> inputConnection(AudioBackend, const std::string&)
    {
        return std::nullopt;
    }
};

// The sound server the host would open (JACK, else PulseAudio, else ALSA).
std::unique_ptr<AudioSystem> makeMachineAudioSystem();

} // namespace qv
