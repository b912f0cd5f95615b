/*
 * Builds the settings window over the fixture's fake devices and checks its tabs, its device list,
 * its picker labels, its reading order and its tab symbols. The accessibility cases go through
 * Qt's accessible interfaces, so they see what a screen reader is given and not just the widgets.
 * The symbol case draws the tab icons into images and compares pixels with the brand colours.
 */
#include "SettingsFixture.h"

#include "../Shell/Spoken/ReadingOrderCheck.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "Settings/SettingsView.h"
#include "Shell/Localization/Localizer.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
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
    // The device is added after the view was built, so the picker can know of it only if showing
    // the view reads the list again.
    view.show();
    ASSERT_EQ(deviceManager.availableDevices().size(), 1u);
    EXPECT_EQ(child<QComboBox>(view, "devicePicker")->count(), 3);

    // A page that sends the user to the input choice opens the audio tab.
    view.showSection(SettingsView::Section::audio);
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), localized("settings.tab.audio"));
}

// Qt names a pop-up picker on this desktop by its current entry: what it chooses is heard
// from the label beside it, the picker's labelling relation.
TEST_F(SettingsViewTest, EveryPickerIsLabelledByTheTextBesideIt)
{
    SettingsView view(appState, defaults, deviceManager, hostService);
    // The search is recursive and also finds the pickers on pages that are not open. The lower
    // bound that follows keeps the loop from passing on an empty list.
    const QList<QComboBox*> pickers = view.findChildren<QComboBox*>();
    ASSERT_GE(pickers.size(), 4);
    for (QComboBox* picker : pickers) {
        const auto labels = QAccessible::queryAccessibleInterface(picker)->relations(QAccessible::Label);
        // Exactly one label is required, and the assertion must come before front(), which is
        // undefined on an empty list.
        ASSERT_EQ(labels.size(), 1) << picker->objectName().toStdString();
        const auto* label = qobject_cast<QLabel*>(labels.front().first->object());
        ASSERT_NE(label, nullptr);
        // A shared parent shows that the label belongs to the same page or row as its picker.
        EXPECT_EQ(label->parentWidget(), picker->parentWidget()) << picker->objectName().toStdString();
        EXPECT_FALSE(label->text().isEmpty());
    }
    // The loop asks only for some text; this picker is also checked for the right one.
    const auto sound = QAccessible::queryAccessibleInterface(child<QComboBox>(view, "metronomeSound"))
                           ->relations(QAccessible::Label);
    ASSERT_EQ(sound.size(), 1);
    EXPECT_EQ(sound.front().first->text(QAccessible::Name), localized("settings.general.metronome.sound"));
}

TEST_F(SettingsViewTest, AScreenReaderMeetsTheTabsBeforeTheOpenPage)
{
    SettingsView view(appState, defaults, deviceManager, hostService);
    view.show();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&view);
    for (int tab = 0; tab < view.tabs()->count(); ++tab) {
        // Each page is opened in turn because the reading order covers the open page. Handling the
        // pending events lets the layout settle before positions are compared.
        view.tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::readAgainstTheLayout(read), std::vector<std::string>{}) << "tab " << tab;
    }
}

// How many pixels of an icon's state its shape covers, and the colour of the most opaque one.
std::pair<int, QColor> drawn(const QIcon& icon, QIcon::State state)
{
    // The smooth edges of a shape hold partly transparent pixels, so the most opaque pixel is
    // taken as its colour. The search starts from alpha 0, and a blank image therefore gives 0
    // covered pixels and a transparent colour. Between equally opaque pixels the first one, row by
    // row, is kept.
    const QImage image = icon.pixmap(QSize(16, 16), QIcon::Normal, state).toImage();
    int covered = 0;
    QColor colour(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            covered += pixel.alpha() > 0 ? 1 : 0;
            if (pixel.alpha() > colour.alpha())
                colour = pixel;
        }
    return {covered, colour};
}

TEST_F(SettingsViewTest, EachTabShowsItsSymbolInTheSchemesColours)
{
    BrandAppearance::setAdaptive(true);
    SettingsView view(appState, defaults, deviceManager, hostService);
    std::vector<QImage> shapes;
    for (int tab = 0; tab < 3; ++tab) {
        const QIcon icon = view.tabs()->tabIcon(tab);
        ASSERT_FALSE(icon.isNull()) << tab;
        const auto [opaque, off] = drawn(icon, QIcon::Off);
        const auto [opaqueOn, on] = drawn(icon, QIcon::On);
        // More than 20 covered pixels rules out an icon that exists but draws next to nothing.
        EXPECT_GT(opaque, 20) << tab;
        EXPECT_EQ(opaque, opaqueOn) << tab << ": one shape in both states";
        EXPECT_EQ(off, BrandColor::textSecondary().color(&view)) << tab;
        EXPECT_EQ(on, BrandColor::brass().color(&view)) << tab << ": the open tab's takes the tint";
        // Taken in the default Off state for all tabs, where the colour is the same, so images
        // that differ must differ in shape.
        shapes.push_back(icon.pixmap(QSize(16, 16)).toImage());
    }
    EXPECT_NE(shapes[0], shapes[1]);
    EXPECT_NE(shapes[1], shapes[2]);

    const QColor dark = drawn(view.tabs()->tabIcon(0), QIcon::Off).second;
    BrandAppearance::apply(BrandAppearance::Mode::light);
    // The icon is fetched from the tab again after the switch, so the case holds whether the icon
    // is replaced or redraws itself.
    const QColor light = drawn(view.tabs()->tabIcon(0), QIcon::Off).second;
    EXPECT_EQ(light, BrandColor::textSecondary().color(&view));
    EXPECT_NE(light, dark) << "the symbols follow the appearance";
}

} // namespace
} // namespace qv
