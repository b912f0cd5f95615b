/*
 * Keeps one process-wide list of open devices under a mutex, and listedDevice() chooses between a
 * kept description and a fresh probe.
 */
#include "HeldDevices.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace qv {

namespace {

struct HeldDevice {
    AudioBackend backend;
    unsigned index;
    AudioDeviceDescription description;
};

// Streams open on a worker while the main thread lists the devices.
std::mutex heldMutex;

// The caller must hold heldMutex for as long as it uses the returned list.
std::vector<HeldDevice>& heldDevices()
{
    static std::vector<HeldDevice> devices;
    return devices;
}

} // namespace

void holdDevice(AudioBackend backend, unsigned index, const AudioDeviceDescription& description)
{
    std::lock_guard lock(heldMutex);
    auto& devices = heldDevices();
    // Replaces an earlier entry, so a backend and index pair appears at most once.
    std::erase_if(devices,
                  [&](const HeldDevice& held) { return held.backend == backend && held.index == index; });
    devices.push_back({backend, index, description});
}

void releaseHeldDevices(AudioBackend backend)
{
    std::lock_guard lock(heldMutex);
    std::erase_if(heldDevices(), [&](const HeldDevice& held) { return held.backend == backend; });
}

std::optional<AudioDeviceDescription> listedDevice(AudioBackend backend, unsigned index,
                                                   std::optional<AudioDeviceDescription> probed)
{
    std::lock_guard lock(heldMutex);
    const auto& devices = heldDevices();
    const auto held = std::find_if(devices.begin(), devices.end(), [&](const HeldDevice& device) {
        return device.backend == backend && device.index == index;
    });
    if (held == devices.end())
        return probed;
    const auto& kept = held->description;
    // Held with 2 inputs and probed with 0 under the same name, the device keeps its held
    // description. Under another name the index now means a different device, so the probe wins.
    const bool lostChannels =
        probed && probed->name == kept.name
        && (probed->inputChannels < kept.inputChannels || probed->outputChannels < kept.outputChannels);
    if (!probed || lostChannels)
        return kept;
    return probed;
}

} // namespace qv
