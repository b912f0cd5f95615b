#pragma once

#include "QuorvalenPlatform/Audio/DeviceConnection.h"

#include <optional>

namespace qv {

// Whether the tuner may send an input device to the speakers: only a device its sound server
// describes as an external interface (on USB, FireWire or Thunderbolt, and not a webcam,
// microphone or headset). Anything else, unknown devices included, may be the computer's own
// microphone, which would feed back. [any thread]
bool isExternalInterface(const std::optional<DeviceConnection>& connection);

} // namespace qv
