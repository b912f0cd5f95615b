#include "SettingsFixture.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "Settings/AppearanceSettingsTab.h"
#include "Settings/GeneralSettingsTab.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class AppearanceSettingsTabTest : public test::SettingsFixture {
protected:
    AppearanceSettingsTabTest() { BrandAppearance::setAdaptive(true); }
    ~AppearanceSettingsTabTest() override
    {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    }
};

TEST_F(AppearanceSettingsTabTest, ChoosingAModeStoresItAndRepaintsOpenWindows)
{
    AppearanceSettingsTab tab(defaults);
    GeneralSettingsTab otherWindow(appState, defaults);
    otherWindow.resize(600, 600);
    otherWindow.show();
    auto* mode = child<BrandSegment>(tab, "appearanceMode");
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("dark"));
    const QImage darkPage = otherWindow.grab().toImage();

    QTest::mouseClick(mode->cells().at(1), Qt::LeftButton);
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "light");
    EXPECT_EQ(BrandAppearance::appliedMode(), BrandAppearance::Mode::light);
    EXPECT_EQ(BrandAppearance::currentScheme(), ColorScheme::light);
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("light"));
    const QImage lightPage = otherWindow.grab().toImage();
    // The section panels take the light surface.
    const QPoint inPanel(otherWindow.width() / 2, 60);
    EXPECT_NE(darkPage.pixelColor(inPanel), lightPage.pixelColor(inPanel));
    EXPECT_GT(lightPage.pixelColor(inPanel).lightness(), darkPage.pixelColor(inPanel).lightness());

    QTest::mouseClick(mode->cells().at(2), Qt::LeftButton);
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "system");
    EXPECT_EQ(BrandAppearance::appliedMode(), BrandAppearance::Mode::system);
}

TEST_F(AppearanceSettingsTabTest, AnUnknownStoredModeMarksNoSegment)
{
    defaults.setText("Quorvalen.appearance", "sepia");
    AppearanceSettingsTab tab(defaults);
    EXPECT_FALSE(child<BrandSegment>(tab, "appearanceMode")->selection().isValid());
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "sepia");
}

} // namespace
} // namespace qv
