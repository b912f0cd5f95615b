#include "SettingsFixture.h"

#include "Settings/SettingsView.h"
#include "Shell/Localization/Localizer.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

using SettingsViewTest = test::SettingsFixture;

TEST_F(SettingsViewTest, ThreeTabsAndAFreshDeviceListAtEachShowing)
{
    SettingsView view(appState, defaults, deviceManager, hostService);
    ASSERT_EQ(view.tabs()->count(), 3);
    EXPECT_EQ(view.tabs()->tabText(0), localized("settings.tab.general"));
    EXPECT_EQ(view.tabs()->tabText(1), localized("settings.tab.audio"));
    EXPECT_EQ(view.tabs()->tabText(2), localized("settings.tab.appearance"));
    EXPECT_EQ(view.size(), QSize(SettingsView::width, SettingsView::height));

    // The general tab is open; the audio tab's list is read again all the same.
    devices.push_back(test::deviceDescription("Bass Interface", 2, 2));
    view.show();
    ASSERT_EQ(deviceManager.availableDevices().size(), 1u);
    EXPECT_EQ(child<QComboBox>(view, "devicePicker")->count(), 3);

    // A page that sends the user to the input choice opens the audio tab.
    view.showSection(SettingsView::Section::audio);
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), localized("settings.tab.audio"));
}

} // namespace
} // namespace qv
