#pragma once

#include <cstdint>
#include <string>

namespace qv {

// One sound device. The sound server gives no persistent identifier, so the device's
// name is its uid; `id` is its place in the server's current list.
struct AudioDevice {
    std::uint32_t id = 0;
    std::string uid;
    std::string name;
    bool isInput = false;
    bool isOutput = false;

    bool operator==(const AudioDevice&) const = default;
};

// The stored channel choice of one device.
struct AudioChannelConfig {
    int inputChannel = 0;
    int outputPairIndex = 0;

    bool operator==(const AudioChannelConfig&) const = default;
};

} // namespace qv
