#include "Tuner/MonitorPolicy.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {

bool isExternalInterface(const std::optional<DeviceConnection>& connection)
{
    static constexpr std::array<std::string_view, 4> externalBuses{"usb", "firewire", "ieee1394",
                                                                   "thunderbolt"};
    // Devices on those buses that hold a microphone near the speakers, or are the speakers.
    static constexpr std::array<std::string_view, 8> microphoneForms{
        "internal", "webcam", "microphone", "headset", "handset", "hands-free", "speaker", "headphone"};
    if (!connection)
        return false;
    const auto contains = [](const auto& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    return contains(externalBuses, connection->bus) && !contains(microphoneForms, connection->formFactor);
}

} // namespace qv
