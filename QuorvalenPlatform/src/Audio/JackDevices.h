#pragma once

#include "BoundedServerCalls.h"
#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <optional>
#include <vector>

namespace qv {

// What the JACK server reports, read through one client of its own: every device (a
// client with ports) at the index the stream opener uses for it, none for a device with
// no audio channels. None when no server answers. May block as long as the server does
// not answer. [any thread]
std::optional<std::vector<std::optional<AudioDeviceDescription>>> enumerateJackDevices();

// The JACK server in place at the name a client would reach (JACK_DEFAULT_SERVER, else
// "default"), told by its socket; none when no socket is there. [any thread]
std::optional<ServerInstance> jackServerInstance();

} // namespace qv
