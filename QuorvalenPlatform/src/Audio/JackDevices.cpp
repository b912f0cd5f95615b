#include "JackDevices.h"

#include <jack/jack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace qv {

namespace {

void quiet(const char*) {}

// The client library would print to the terminal that no server runs.
void silenceJackMessages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(&quiet);
        jack_set_info_function(&quiet);
    });
}

// The ports of `client` matching `pattern` (a regular expression) and `flags`.
int countPorts(jack_client_t* client, const std::string& pattern, unsigned long flags)
{
    const char** ports = jack_get_ports(client, pattern.c_str(), nullptr, flags);
    int count = 0;
    if (ports) {
        while (ports[count])
            ++count;
        jack_free(ports);
    }
    return count;
}

// The device names in the stream opener's order: the part of each port name before its
// colon, a new device each time that part changes from one port to the next.
std::vector<std::string> deviceNames(jack_client_t* client)
{
    std::vector<std::string> names;
    const char** ports = jack_get_ports(client, nullptr, nullptr, 0);
    if (!ports)
        return names;
    for (int index = 0; ports[index]; ++index) {
        const std::string port = ports[index];
        const auto colon = port.find(':');
        if (colon == std::string::npos)
            continue;
        auto name = port.substr(0, colon);
        if (names.empty() || names.back() != name)
            names.push_back(std::move(name));
    }
    jack_free(ports);
    return names;
}

} // namespace

std::optional<std::vector<std::optional<AudioDeviceDescription>>> enumerateJackDevices()
{
    silenceJackMessages();
    // Never starts a server: only one that runs is asked.
    jack_client_t* client = jack_client_open("Quorvalen-devices", JackNoStartServer, nullptr);
    if (!client)
        return std::nullopt;
    const unsigned rate = jack_get_sample_rate(client);
    const auto names = deviceNames(client);
    std::vector<std::optional<AudioDeviceDescription>> devices(names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        AudioDeviceDescription device;
        device.name = names[index];
        // The server's input ports are where a device plays: its output channels.
        device.outputChannels = countPorts(client, device.name, JackPortIsInput);
        device.inputChannels = countPorts(client, device.name, JackPortIsOutput);
        if (device.outputChannels == 0 && device.inputChannels == 0)
            continue;
        // JACK has no default device: the first one stands for it.
        device.isDefaultOutput = index == 0 && device.outputChannels > 0;
        device.isDefaultInput = index == 0 && device.inputChannels > 0;
        device.preferredSampleRate = rate;
        device.sampleRates = {rate};
        device.serverIndex = static_cast<int>(index);
        devices[index] = std::move(device);
    }
    jack_client_close(client);
    return devices;
}

std::optional<ServerInstance> jackServerInstance()
{
    // The server listens on a socket named after it and its user in its temporary folder;
    // a new server makes a new socket.
    const char* named = std::getenv("JACK_DEFAULT_SERVER");
    const std::string name = named && *named ? named : "default";
    const std::string socket = "/dev/shm/jack_" + name + "_" + std::to_string(::getuid()) + "_0";
    struct stat status {};
    if (::stat(socket.c_str(), &status) != 0)
        return std::nullopt;
    return ServerInstance{static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino),
                          static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000
                              + static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

} // namespace qv
