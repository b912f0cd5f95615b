#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <optional>
#include <string>

namespace qv {

// How a sound device is attached, as the sound server describes it: its bus ("usb", "pci",
// "firewire", "thunderbolt", …) and its form factor ("internal", "webcam", "microphone",
// "headset", …), each empty when the server does not say.
struct DeviceConnection {
    std::string bus;
    std::string formFactor;
    bool operator==(const DeviceConnection&) const = default;
};

// [main thread] What the server of `backend` says about the input device it lists under
// `deviceName` (its name or its description); none when the server does not know the device
// or cannot be asked within a short time (JACK and ALSA are not asked). Never throws.
std::optional<DeviceConnection> queryInputConnection(AudioBackend backend, const std::string& deviceName);

} // namespace qv
