#pragma once

#include <string>

namespace qv {

// Why the host could not open or start its stream.
enum class AudioHostErrorCode {
    noDevice,     // no output device at all, or the named device is absent
    deviceBusy,   // the device exists but could not be opened
    startFailed,  // the stream opened but did not start
    notAnswering, // a stream the server never let stop is still pending: the server hangs
};

struct AudioHostError {
    AudioHostErrorCode code = AudioHostErrorCode::startFailed;
    std::string description; // the driver's own words (English), for the log; never shown
};

} // namespace qv
