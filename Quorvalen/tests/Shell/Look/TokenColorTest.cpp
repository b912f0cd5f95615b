// A text or rule coloured from a design token has to follow the user's appearance
// switch while its window stays open, and take the dark scheme inside equipment
// views, whatever scheme it was made in.
#include "Shell/Views/TokenColor.h"

#include "Amp/AmpErrorChip.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = BrandAppearance::Mode;

class TokenColorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BrandAppearance::setAdaptive(true);
        BrandAppearance::apply(Mode::dark);
    }

    static QColor text(const QWidget& widget) { return widget.palette().color(QPalette::WindowText); }
};

TEST_F(TokenColorTest, FollowsTheSchemeAndTheHardwareSectionItJoins)
{
    QLabel label;
    keepTokenColor(label, QPalette::WindowText, BrandColor::textSecondary(), 0.5);
    EXPECT_EQ(text(label).rgb(), BrandColor::textSecondary().color(ColorScheme::dark).rgb());
    EXPECT_NEAR(text(label).alphaF(), BrandColor::textSecondary().color(ColorScheme::dark).alphaF() * 0.5,
                1.0 / 255);

    BrandAppearance::apply(Mode::light);
    const QColor light = BrandColor::textSecondary().color(ColorScheme::light);
    ASSERT_NE(light.rgb(), BrandColor::textSecondary().color(ColorScheme::dark).rgb());
    EXPECT_EQ(text(label).rgb(), light.rgb());

    QWidget equipment;
    brandHardware(equipment);
    label.setParent(&equipment);
    EXPECT_EQ(text(label).rgb(), BrandColor::textSecondary().color(ColorScheme::dark).rgb());
    label.setParent(nullptr);
    EXPECT_EQ(text(label).rgb(), light.rgb());
}

TEST_F(TokenColorTest, ALaterTokenForTheSameRoleTakesThePlaceOfTheEarlier)
{
    QLabel label;
    keepTokenColor(label, QPalette::WindowText, BrandColor::text());
    keepTokenColor(label, QPalette::Window, BrandColor::surface());
    keepTokenColor(label, QPalette::WindowText, BrandColor::accent());
    BrandAppearance::apply(Mode::light);
    EXPECT_EQ(text(label).rgb(), BrandColor::accent().color(ColorScheme::light).rgb());
    EXPECT_EQ(label.palette().color(QPalette::Window).rgb(),
              BrandColor::surface().color(ColorScheme::light).rgb());
}

// A view that coloured its text once kept the other scheme's colour after a switch:
// the amplifier's error chip stayed a dark-scheme grey on the light page.
TEST_F(TokenColorTest, AnOpenViewsTextTakesTheNewSchemesColour)
{
    AmpErrorChip chip;
    auto* label = chip.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    BrandAppearance::apply(Mode::light);
    EXPECT_EQ(text(*label).rgb(), BrandColor::textSecondary().color(ColorScheme::light).rgb());
}

} // namespace
} // namespace qv
