#include "Audio/HeldDevices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

AudioDeviceDescription device(std::string name, int inputs, int outputs)
{
    AudioDeviceDescription description;
    description.name = std::move(name);
    description.inputChannels = inputs;
    description.outputChannels = outputs;
    return description;
}

// While our stream holds an ALSA device, probing it again fails or finds it without the
// channels we use; the listing must still show it as it was, or the device manager would
// drop it and reopen the stream on the default at every poll.
TEST(HeldDevicesTest, AHeldDeviceKeepsItsDescriptionWhileItCannotBeProbed)
{
    const auto card = device("hw:Bass Interface,0", 8, 6);
    holdDevice(AudioBackend::alsa, 2, card);
    const struct {
        AudioBackend backend;
        unsigned index;
        std::optional<AudioDeviceDescription> probed;
        std::optional<AudioDeviceDescription> listed;
    } cases[] = {
        {AudioBackend::alsa, 2, std::nullopt, card},                                     // busy: probe failed
        {AudioBackend::alsa, 2, device("hw:Bass Interface,0", 8, 0), card},              // playback side busy
        {AudioBackend::alsa, 2, device("hw:Other,0", 2, 2), device("hw:Other,0", 2, 2)}, // another device now
        {AudioBackend::alsa, 1, std::nullopt, std::nullopt},                             // not ours: absent
        {AudioBackend::pulse, 2, device("Speakers", 0, 2), device("Speakers", 0, 2)},    // another server
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedDevice(c.backend, c.index, c.probed), c.listed) << c.index;

    releaseHeldDevices(AudioBackend::alsa);
    EXPECT_EQ(listedDevice(AudioBackend::alsa, 2, std::nullopt), std::nullopt);
}

} // namespace
} // namespace qv
