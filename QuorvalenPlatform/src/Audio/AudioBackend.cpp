#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include "BoundedServerCalls.h"
#include "HeldDevices.h"
#include "JackDevices.h"
#include "RtAudioSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

namespace {

// A JACK server that hangs (stopped, or stuck) never answers a new client: asking it
// would hang the caller.
constexpr std::chrono::milliseconds jackProbeTimeout{2000};

// What probing each device of a backend found, at the device's index (none for a device
// whose probe failed).
using ProbedDevices = std::vector<std::optional<AudioDeviceDescription>>;

// Runs `work`, which asks the JACK server, waiting for it only a bounded time; false when
// it did not finish or was not started (a call to the same server still hangs).
bool callJackBounded(std::function<void()> work)
{
    static BoundedServerCalls calls(jackProbeTimeout, jackServerInstance);
    return calls.call(std::move(work));
}

std::optional<ProbedDevices> probeRtAudioDevices(AudioBackend backend)
{
    auto audio = makeRtAudio(backend);
    if (!audio)
        return std::nullopt;
    try {
        ProbedDevices probed(audio->getDeviceCount());
        for (unsigned index = 0; index < probed.size(); ++index) {
            if (AudioDeviceDescription description; describeDevice(*audio, index, description)) {
                description.serverIndex = static_cast<int>(index);
                probed[index] = std::move(description);
            }
        }
        return probed;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ProbedDevices> probeJackDevices()
{
    auto result = std::make_shared<std::optional<ProbedDevices>>();
    if (!callJackBounded([result] { *result = enumerateJackDevices(); }))
        return std::nullopt;
    // A running JACK server always has clients with ports: none means there is no server.
    if (*result && (*result)->empty())
        return std::nullopt;
    return std::move(*result);
}

bool pulseServerRuns()
{
    // Checking for the socket avoids asking the client library, which could spawn a
    // daemon or wait on a dead server.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error);
}

AudioBackend resolveWithoutJack()
{
    if (pulseServerRuns() && makeRtAudio(AudioBackend::pulse))
        return AudioBackend::pulse;
    return AudioBackend::alsa;
}

// The devices of a resolved backend; none when it cannot be asked.
std::optional<ProbedDevices> probeServerDevices(AudioBackend backend)
{
    return backend == AudioBackend::jack ? probeJackDevices() : probeRtAudioDevices(backend);
}

} // namespace

std::optional<AudioDeviceList> probeAudioDevices(AudioBackend backend)
{
    // The answer that a JACK server runs is its device list: one client gives both.
    auto resolved = backend;
    std::optional<ProbedDevices> probed;
    if (backend == AudioBackend::automatic) {
        probed = probeJackDevices();
        resolved = probed ? AudioBackend::jack : resolveWithoutJack();
    }
    if (!probed)
        probed = probeServerDevices(resolved);
    if (!probed)
        return std::nullopt;
    AudioDeviceList list{resolved, {}};
    for (unsigned index = 0; index < probed->size(); ++index) {
        if (auto listed = listedDevice(resolved, index, std::move((*probed)[index])))
            list.devices.push_back(std::move(*listed));
    }
    return list;
}

} // namespace qv
