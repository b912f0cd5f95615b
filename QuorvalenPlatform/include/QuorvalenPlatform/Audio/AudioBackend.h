#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

// The sound server the host talks to. `automatic` takes JACK when a server runs
// (PipeWire serves JACK clients too), else PulseAudio when a server socket exists,
// else ALSA.
enum class AudioBackend { automatic, jack, pulse, alsa };

// One device as the sound server reports it. RtAudio has no persistent identifier, so
// the name identifies a device across runs.
struct AudioDeviceDescription {
    std::string name;
    int inputChannels = 0;
    int outputChannels = 0;
    bool isDefaultInput = false;
    bool isDefaultOutput = false;
    unsigned preferredSampleRate = 0;
    std::vector<unsigned> sampleRates;
    // Where the server lists the device, which is how a stream names it; -1 when unknown.
    int serverIndex = -1;

    bool operator==(const AudioDeviceDescription&) const = default;
};

// The devices one backend reported, with the backend that reported them.
struct AudioDeviceList {
    AudioBackend backend = AudioBackend::automatic;
    std::vector<AudioDeviceDescription> devices;
};

// [any thread] The devices of a backend (`automatic` resolved first); none when the
// backend did not answer: no server, an error, or a JACK server that does not answer
// within a bounded time. A JACK server is asked through one client, whatever the number
// of its devices. Never throws.
std::optional<AudioDeviceList> probeAudioDevices(AudioBackend backend);

} // namespace qv
