#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <optional>

namespace qv {

// The devices this process holds open through a stream, as they were described when it
// opened them. A held device cannot always be probed again: ALSA reports a hardware
// device busy while our own stream has it, and the probe then finds no channels. Listing
// it as absent would make the device manager fall back to the default and reopen the
// stream every time it polls the list, so a held device keeps its description.
// [any thread] for every function.

void holdDevice(AudioBackend backend, unsigned index, const AudioDeviceDescription& description);
void releaseHeldDevices(AudioBackend backend);

// What to list for device `index` of `backend`, given what probing it found (none when
// the probe failed): the held description when this process holds the device and the
// probe failed or found the same device with fewer channels, else the probe's result.
std::optional<AudioDeviceDescription> listedDevice(AudioBackend backend, unsigned index,
                                                   std::optional<AudioDeviceDescription> probed);

} // namespace qv
