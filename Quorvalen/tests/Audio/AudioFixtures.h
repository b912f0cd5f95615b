#pragma once

#include "Audio/AudioSystem.h"

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::test {

inline double midiFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A mono tone of `seconds`, starting at its peak, after `silence` seconds of silence.
inline SampleBuffer toneAfterSilence(double frequency, double rate, double silence, double seconds,
                                     float amplitude = 0.5f)
{
    const auto lead = static_cast<std::size_t>(silence * rate);
    auto buffer = SampleBuffer::silent(rate, 1, lead + static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = lead; i < buffer.frameCount(); ++i)
        buffer.channels[0][i] =
            amplitude * static_cast<float>(std::cos(2 * std::numbers::pi * frequency * (i - lead) / rate));
    return buffer;
}

// A folder of synthetic recordings, E1.wav … G3.wav (sines at their notes' pitches after
// 10 ms of silence) and demo_1.wav and demo_2.wav, written once per test run.
const std::filesystem::path& syntheticSampleFolder();

// Frequency from the rising zero crossings of samples[begin, end).
double zeroCrossingFrequency(const std::vector<float>& samples, double rate, std::size_t begin,
                             std::size_t end);
// Amplitude of one frequency in samples[begin, end) under a Hann window (Goertzel).
double toneMagnitude(const std::vector<float>& samples, double rate, double frequency, std::size_t begin,
                     std::size_t end);
std::size_t firstLoudFrame(const std::vector<float>& samples, std::size_t from = 0, float threshold = 1e-3f);

// A device of a fake list; `isDefault` marks it the server's default in each direction
// it has channels in.
inline AudioDeviceDescription deviceDescription(std::string name, int inputs, int outputs,
                                                bool isDefault = false)
{
    AudioDeviceDescription description;
    description.name = std::move(name);
    description.inputChannels = inputs;
    description.outputChannels = outputs;
    description.isDefaultInput = isDefault && inputs > 0;
    description.isDefaultOutput = isDefault && outputs > 0;
    return description;
}

// A device list given by the test.
// The machine's sound servers: the referenced list is the devices of `server`, those of
// other servers are in `others`, and `automatic` resolves to `preferred`. A server not in `answering` misses
// every poll, and `missesLeft` makes the next polls miss whatever they ask.
class FakeAudioSystem final : public AudioSystem {
public:
    explicit FakeAudioSystem(std::vector<AudioDeviceDescription>& devices) : devices_(devices) {}
    std::optional<AudioDeviceList> devices(AudioBackend backend) override
    {
        asked.push_back(backend);
        const auto resolved = backend == AudioBackend::automatic ? preferred : backend;
        if (missesLeft > 0 || !answering.contains(resolved)) {
            missesLeft = std::max(missesLeft - 1, 0);
            return std::nullopt;
        }
        return AudioDeviceList{resolved, resolved == server ? devices_ : others[resolved]};
    }
    std::optional<DeviceConnection> inputConnection(AudioBackend, const std::string& name) override
    {
        const auto found = connections.find(name);
        return found == connections.end() ? std::nullopt : std::optional(found->second);
    }

    AudioBackend server = AudioBackend::alsa;
    AudioBackend preferred = AudioBackend::alsa;
    std::map<AudioBackend, std::vector<AudioDeviceDescription>> others;
    std::set<AudioBackend> answering{AudioBackend::jack, AudioBackend::pulse, AudioBackend::alsa};
    int missesLeft = 0;
    std::vector<AudioBackend> asked;
    // What the server says about each input device, by name; the others are unknown.
    std::map<std::string, DeviceConnection> connections;

private:
    std::vector<AudioDeviceDescription>& devices_;
};

} // namespace qv::test
