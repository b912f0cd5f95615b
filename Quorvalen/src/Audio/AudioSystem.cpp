#include "Audio/AudioSystem.h"

namespace qv {

namespace {

class MachineAudioSystem final : public AudioSystem {
public:
    std::vector<AudioDeviceDescription> devices() override
    {
        return listAudioDevices(AudioBackend::automatic);
    }
};

} // namespace

std::unique_ptr<AudioSystem> makeMachineAudioSystem()
{
    return std::make_unique<MachineAudioSystem>();
}

} // namespace qv
