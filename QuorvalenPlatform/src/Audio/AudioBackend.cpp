#include "QuorvalenPlatform/Audio/AudioBackend.h"

#include "DetachedCall.h"
#include "HeldDevices.h"
#include "RtAudioSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace qv {

namespace {

// A JACK server that hangs (stopped, or stuck) never answers a new client: asking it
// would hang the caller.
constexpr std::chrono::milliseconds jackProbeTimeout{2000};

bool jackServerRuns()
{
    // A probe that never returned means the server still hangs: no second one waits on it.
    static std::shared_ptr<DetachedCall> hanging;
    if (hanging && !hanging->finished())
        return false;
    auto found = std::make_shared<std::atomic<bool>>(false);
    auto probe = DetachedCall::start([found] {
        // RtAudio asks JACK not to start a server, so this only finds one that runs.
        auto audio = makeRtAudio(AudioBackend::jack);
        try {
            found->store(audio && audio->getDeviceCount() > 0);
        } catch (const std::exception&) {
        }
    });
    if (probe->waitFor(jackProbeTimeout))
        return found->load();
    hanging = std::move(probe);
    return false;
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

} // namespace

AudioBackend resolveAudioBackend(AudioBackend requested)
{
    if (requested != AudioBackend::automatic)
        return requested;
    if (jackServerRuns())
        return AudioBackend::jack;
    if (pulseServerRuns() && makeRtAudio(AudioBackend::pulse))
        return AudioBackend::pulse;
    return AudioBackend::alsa;
}

std::vector<AudioDeviceDescription> listAudioDevices(AudioBackend backend)
{
    std::vector<AudioDeviceDescription> devices;
    const auto resolved = resolveAudioBackend(backend);
    auto audio = makeRtAudio(resolved);
    if (!audio)
        return devices;
    try {
        const auto count = audio->getDeviceCount();
        for (unsigned index = 0; index < count; ++index) {
            std::optional<AudioDeviceDescription> probed;
            if (AudioDeviceDescription description; describeDevice(*audio, index, description))
                probed = std::move(description);
            if (auto listed = listedDevice(resolved, index, std::move(probed)))
                devices.push_back(std::move(*listed));
        }
    } catch (const std::exception&) {
        devices.clear();
    }
    return devices;
}

} // namespace qv
