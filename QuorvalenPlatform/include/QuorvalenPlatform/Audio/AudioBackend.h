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

    bool operator==(const AudioDeviceDescription&) const = default;
};

// The devices one backend reported, with the backend that reported them.
struct AudioDeviceList {
    AudioBackend backend = AudioBackend::automatic;
    std::vector<AudioDeviceDescription> devices;
};

// [main thread] The backend `automatic` resolves to on this machine right now.
AudioBackend resolveAudioBackend(AudioBackend requested);

// [main thread] The devices of a backend in the order it reports them; empty when the
// backend is unavailable. Never throws.
std::vector<AudioDeviceDescription> listAudioDevices(AudioBackend backend);

// [main thread] The devices of a backend (`automatic` resolved first); none when the
// backend did not answer: no server, an error, or a JACK server that does not answer
// within a bounded time. Never throws.
std::optional<AudioDeviceList> probeAudioDevices(AudioBackend backend);

} // namespace qv
