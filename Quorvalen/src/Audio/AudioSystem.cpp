/*
 * Forwards device and connection queries to the platform functions, keeping no state, and hands
 * the implementation out through a factory as the abstract interface.
 */
#include "Audio/AudioSystem.h"

namespace qv {

namespace {

class MachineAudioSystem final : public AudioSystem {
public:
    std::optional<AudioDeviceList> devices(AudioBackend backend) override
    {
        return probeAudioDevices(backend);
    }
    std::optional<DeviceConnection> inputConnection(AudioBackend backend, const std::string& name) override
    {
        return queryInputConnection(backend, name);
    }
};

} // namespace

std::unique_ptr<AudioSystem> makeMachineAudioSystem()
{
    return std::make_unique<MachineAudioSystem>();
}

} // namespace qv
