#pragma once

#include <string_view>

namespace qv {

// Whether an input device is a computer's own microphone (built into the laptop, the
// webcam or the headset jack of the motherboard's codec): sending it to the speakers
// would feed back, so the tuner only monitors inputs of audio interfaces. Judged from
// the name the sound server gives, as that is all Linux tells. [any thread]
bool isBuiltInMicrophone(std::string_view deviceName);

} // namespace qv
