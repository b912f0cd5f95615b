#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include <rtaudio/RtAudio.h>

#include <memory>
#include <string>

namespace qv {

// RtAudio's API for one of our backends (never `automatic`).
RtAudio::Api rtAudioApi(AudioBackend backend);

// [any thread] A quiet RtAudio instance for a backend, or none when it cannot be made.
// Errors go to lastRtAudioError() instead of stderr or exceptions.
std::unique_ptr<RtAudio> makeRtAudio(AudioBackend backend);

// [any thread] The last error RtAudio reported through its error callback.
std::string lastRtAudioError();
void clearRtAudioError();
// The callback to hand to openStream so that errors are recorded, not thrown.
RtAudioErrorCallback rtAudioErrorCallback();

// [any thread] The description of one device; probed false when it could not be read.
bool describeDevice(RtAudio& audio, unsigned index, AudioDeviceDescription& description);

} // namespace qv
