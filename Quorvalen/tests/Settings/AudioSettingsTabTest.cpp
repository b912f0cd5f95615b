/*
 * Checks first the plain functions that turn a channel count and a stored selection into picker
 * entries, then the audio tab built on a device manager with a fake device list. The tests plug
 * and unplug by editing the fixture's devices and calling refreshDevices(), after which the open
 * tab must follow. Picks travel the other way, from the combo boxes through the manager into the
 * defaults store and out as signals. Selections are zero-based throughout, while the labels count
 * from 1.
 */
#include "SettingsFixture.h"

#include "Settings/AudioChannelChoices.h"
#include "Settings/AudioSettingsTab.h"
#include "Shell/Localization/Localizer.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AudioChannelChoicesTest, EntriesShownChoiceAndEnabling)
{
    // The stored selection is clamped to the last entry: 5 with two inputs shows index 1, and 9
    // with three pairs shows index 2. Outputs are paired by whole division, so 3 channels give one
    // pair. A picker is enabled only with more than one entry.
    struct Case {
        bool input;
        int count;
        int selected;
        std::vector<std::string> labels;
        int shown;
        bool enabled;
    };
    const std::vector<Case> cases{
        {true, 0, 0, {"1"}, 0, false},     // no input at all: one greyed entry
        {true, 1, 0, {"1"}, 0, false},     // mono input
        {true, 2, 5, {"1", "2"}, 1, true}, // a stored channel beyond the device shows its last
        {true, 4, 2, {"1", "2", "3", "4"}, 2, true},
        {false, 0, 0, {"1+2"}, 0, false},
        {false, 2, 0, {"1+2"}, 0, false}, // stereo: nothing to choose
        {false, 3, 1, {"1+2"}, 0, false}, // an odd channel makes no pair
        {false, 8, 3, {"1+2", "3+4", "5+6", "7+8"}, 3, true},
        {false, 6, 9, {"1+2", "3+4", "5+6"}, 2, true},
    };
    for (const Case& each : cases) {
        const auto choices = each.input ? inputChannelChoices(each.count, each.selected)
                                        : outputPairChoices(each.count, each.selected);
        // The streamed input flag and count tell which row of the table failed.
        EXPECT_EQ(choices.labels, each.labels) << each.input << " " << each.count;
        EXPECT_EQ(choices.shown, each.shown) << each.input << " " << each.count;
        EXPECT_EQ(choices.enabled, each.enabled) << each.input << " " << each.count;
    }
}

class AudioSettingsTabTest : public test::SettingsFixture {
protected:
    AudioSettingsTabTest()
    {
        // The numbers are inputs, then outputs. USB Mic has no outputs and is there to be left out
        // of the picker.
        devices = {test::deviceDescription("Built-in Audio", 2, 2, true),
                   test::deviceDescription("Bass Interface", 4, 8), test::deviceDescription("USB Mic", 1, 0)};
        deviceManager.refreshDevices();
    }

    // The three pointers refer to widgets inside the returned tab, so they are valid only while
    // the caller keeps it. A test that builds its own tab has to look its pickers up itself.
    std::unique_ptr<AudioSettingsTab> makeTab()
    {
        auto tab = std::make_unique<AudioSettingsTab>(deviceManager, hostService);
        devicePicker = child<QComboBox>(*tab, "devicePicker");
        inputPicker = child<QComboBox>(*tab, "inputPicker");
        outputPicker = child<QComboBox>(*tab, "outputPicker");
        return tab;
    }

    QComboBox* devicePicker = nullptr;
    QComboBox* inputPicker = nullptr;
    QComboBox* outputPicker = nullptr;
};

TEST_F(AudioSettingsTabTest, ListsDuplexDevicesAfterTheDefaultAndStoresTheChoice)
{
    const auto tab = makeTab();
    // The default, a separator, then only the devices with inputs and outputs.
    EXPECT_EQ(entries(*devicePicker), (QStringList{localized("settings.audio.default"), QString(),
                                                   "Built-in Audio", "Bass Interface"}));
    EXPECT_EQ(devicePicker->currentIndex(), 0);
    EXPECT_EQ(entries(*inputPicker), (QStringList{"1", "2"}));
    // Two outputs make the single pair 1+2, which leaves nothing to choose.
    EXPECT_FALSE(outputPicker->isEnabled());

    QSignalSpy changed(&deviceManager, &AudioDeviceManager::audioDeviceChanged);
    // The separator takes up an index too: 0 is the default, 1 the separator, 2 Built-in Audio and
    // 3 Bass Interface.
    pick(*devicePicker, 3);
    EXPECT_EQ(defaults.text(AudioDeviceManager::selectedDeviceKey), "Bass Interface");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entries(*inputPicker), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(entries(*outputPicker), (QStringList{"1+2", "3+4", "5+6", "7+8"}));
    EXPECT_TRUE(outputPicker->isEnabled());
    EXPECT_EQ(child<QLabel>(*tab, "deviceValue")->text(), QStringLiteral("Bass Interface"));

    // Choosing the device already chosen changes nothing.
    pick(*devicePicker, 3);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AudioSettingsTabTest, ChannelPicksAreStoredPerDeviceAndAnnounced)
{
    deviceManager.selectDevice("Bass Interface");
    const auto tab = makeTab();
    // The spy starts after the device is selected, so its count of 2 covers just the two channel
    // picks.
    QSignalSpy channels(&deviceManager, &AudioDeviceManager::audioChannelsChanged);
    pick(*inputPicker, 2);
    pick(*outputPicker, 3);
    EXPECT_EQ(channels.count(), 2);
    const auto stored = defaults.dictionary("audioChannels.Bass Interface");
    ASSERT_TRUE(stored);
    // What is stored is the index, not the label: 2 stands for input 3, and 3 for the pair 7+8.
    EXPECT_EQ((*stored)["inputChannel"], 2);
    EXPECT_EQ((*stored)["outputPairIndex"], 3);

    // The built-in device keeps its own choice; back on the interface, its choice returns.
    pick(*devicePicker, 2);
    EXPECT_EQ(inputPicker->currentIndex(), 0);
    pick(*devicePicker, 3);
    EXPECT_EQ(inputPicker->currentIndex(), 2);
    EXPECT_EQ(outputPicker->currentIndex(), 3);
}

TEST_F(AudioSettingsTabTest, AnAbsentChosenDeviceShowsTheDefaultAndSaysSo)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Travel Interface");
    // A manager of its own is needed because the fixture's was built before the name was stored.
    // This one finds the absent device in the defaults from the start.
    AudioDeviceManager manager(defaults, std::make_unique<test::FakeAudioSystem>(devices));
    AudioSettingsTab tab(manager, hostService);
    auto* picker = child<QComboBox>(tab, "devicePicker");
    auto* note = child<QLabel>(tab, "absentDeviceNote");
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains(QStringLiteral("Travel Interface")));

    // Plugged in while the window is open: the choice is in force again.
    devices.push_back(test::deviceDescription("Travel Interface", 2, 4));
    manager.refreshDevices();
    EXPECT_EQ(picker->currentText(), QStringLiteral("Travel Interface"));
    EXPECT_TRUE(note->isHidden());
}

TEST_F(AudioSettingsTabTest, UnpluggingTheShownDeviceFallsBackAndChannelCountsFollow)
{
    deviceManager.selectDevice("Bass Interface");
    const auto tab = makeTab();
    pick(*inputPicker, 3);

    // Index 1 in devices is Bass Interface, though the picker has it at 3. Erasing alone is not
    // enough; the manager takes up the change on refreshDevices().
    devices.erase(devices.begin() + 1);
    deviceManager.refreshDevices();
    EXPECT_EQ(devicePicker->currentIndex(), 0);
    EXPECT_EQ(entries(*devicePicker),
              (QStringList{localized("settings.audio.default"), QString(), "Built-in Audio"}));
    EXPECT_EQ(entries(*inputPicker), (QStringList{"1", "2"}));
    EXPECT_EQ(entries(*outputPicker), (QStringList{"1+2"}));
    EXPECT_FALSE(child<QLabel>(*tab, "absentDeviceNote")->isHidden());

    // The same device back with fewer inputs: the stored channel 4 is shown as its last.
    devices.push_back(test::deviceDescription("Bass Interface", 2, 2));
    deviceManager.refreshDevices();
    EXPECT_EQ(devicePicker->currentText(), QStringLiteral("Bass Interface"));
    EXPECT_EQ(entries(*inputPicker), (QStringList{"1", "2"}));
    EXPECT_EQ(inputPicker->currentIndex(), 1);
}

TEST_F(AudioSettingsTabTest, EngineInputsAndTheUnreachableChannelWarning)
{
    deviceManager.selectDevice("Bass Interface");
    const auto tab = makeTab();
    auto* engineInputs = child<QLabel>(*tab, "engineInputsValue");
    auto* warning = child<QLabel>(*tab, "channelWarning");
    EXPECT_EQ(engineInputs->text(), QStringLiteral("—"));
    EXPECT_TRUE(warning->isHidden());

    deviceManager.setEngineInputChannels(2);
    // Index 2 is channel 3, beyond the engine's two inputs, so the warning shows. Index 1 is
    // channel 2, the last one within reach, and hides it.
    pick(*inputPicker, 2);
    EXPECT_EQ(engineInputs->text(), QStringLiteral("2"));
    EXPECT_FALSE(warning->isHidden());
    pick(*inputPicker, 1);
    EXPECT_TRUE(warning->isHidden());
}

} // namespace
} // namespace qv
