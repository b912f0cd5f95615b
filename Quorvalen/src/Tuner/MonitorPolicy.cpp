#include "Tuner/MonitorPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace qv {

bool isBuiltInMicrophone(std::string_view deviceName)
{
    // Words the kernel's drivers and PulseAudio put in the names of on-board inputs.
    static constexpr std::array<std::string_view, 9> markers{
        "built-in", "internal", "hda intel", "hda amd", "sof-", "webcam", "camera", "microphone", "dmic"};
    std::string lower(deviceName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(markers.begin(), markers.end(),
                       [&](std::string_view marker) { return lower.find(marker) != std::string::npos; });
}

} // namespace qv
