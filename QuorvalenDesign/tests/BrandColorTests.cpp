#include "QuorvalenDesign/BrandColor.h"

#include "FakeDesignSettings.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/QuotedText.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

struct HexCase {
    const char* text;
    RGB expected;
};

void PrintTo(const HexCase& hexCase, std::ostream* out)
{
    test::printQuoted(hexCase.text, *out);
}

class HexParsing : public ::testing::TestWithParam<HexCase> {};

constexpr RGB accentRGB{0xE8 / 255.0, 0x96 / 255.0, 0x2E / 255.0};
constexpr RGB black{0, 0, 0};

TEST_P(HexParsing, ReadsLenientHexOrGivesBlack)
{
    EXPECT_EQ(BrandColor::parseHex(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexParsing,
    ::testing::Values(HexCase{"#E8962E", accentRGB}, HexCase{"E8962E", accentRGB},
                      HexCase{"##E8962E##", accentRGB}, HexCase{"e8962e", accentRGB},
                      HexCase{"+E8962E", accentRGB}, HexCase{"#E8 962E", black}, HexCase{"#GG0000", black},
                      HexCase{"-0", black}, HexCase{"", black}, HexCase{"-1", black},
                      HexCase{"#FF201916", BrandColor::parseHex("#201916")}, HexCase{"#1FF201916", black},
                      HexCase{"#ABC", RGB{0, 0x0A / 255.0, 0xBC / 255.0}}, HexCase{"#E#8962E", black}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BrandColorTokens, AreTwentyFourUniqueInCharterOrder)
{
    const auto& all = BrandColor::all();
    ASSERT_EQ(all.size(), 24u);
    std::set<std::string> ids;
    for (const BrandColor& token : all) {
        ids.insert(token.id);
    }
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(all[15].id, "degree.seventh");
    EXPECT_EQ(all[16].id, "neck");
    EXPECT_EQ(all[17].id, "brass");
    EXPECT_EQ(all.back().id, "ink");
}

TEST(BrandColorTokens, DerivedValues)
{
    EXPECT_EQ(BrandColor::accent().rgb255(), "232 150 46");
    const BrandColor light = BrandColor::pageTop().light();
    EXPECT_EQ(light.hex, "#F5EFE4");
    EXPECT_EQ(light.opacity, 1);
    EXPECT_FALSE(light.lightHex.has_value());
    EXPECT_FALSE(light.lightOpacity.has_value());
    EXPECT_EQ(BrandColor::neck().light(), BrandColor::neck());
    EXPECT_EQ(BrandColor::well().light().opacity, 0.06);
    EXPECT_EQ(BrandColor::line().light().opacity, 0.1);

    BrandColor withoutLightOpacity = BrandColor::well();
    withoutLightOpacity.lightOpacity.reset();
    EXPECT_NE(withoutLightOpacity, BrandColor::well());
}

TEST(BrandColorTokens, LuminanceAndContrastFollowWcag)
{
    const BrandColor white{"w", "", "#FFFFFF", "", 1, {}, {}};
    const BrandColor blackToken{"b", "", "#000000", "", 1, {}, {}};
    EXPECT_DOUBLE_EQ(white.luminance(), 1.0);
    EXPECT_DOUBLE_EQ(blackToken.luminance(), 0.0);
    EXPECT_DOUBLE_EQ(white.contrast(blackToken), 21.0);
    EXPECT_DOUBLE_EQ(BrandColor::text().contrast(BrandColor::pageTop()),
                     BrandColor::pageTop().contrast(BrandColor::text()));
    EXPECT_GE(BrandColor::text().contrast(BrandColor::pageTop()), 4.5);
    // Near the linearisation threshold both branches agree closely.
    EXPECT_NEAR(relativeLuminance({0.04045, 0.04045, 0.04045}), 0.04045 / 12.92, 1e-9);
}

struct LabelCase {
    const char* fill;
    bool expectInk;
};

void PrintTo(const LabelCase& labelCase, std::ostream* out)
{
    *out << labelCase.fill;
}

class LabelColour : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelColour, PicksInkOrWhiteByContrast)
{
    const RGB rgb = BrandColor::parseHex(GetParam().fill);
    const QColor fill = QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                                         static_cast<float>(rgb.blue));
    const QColor label = brandLabel(fill, ColorScheme::dark);
    if (GetParam().expectInk) {
        EXPECT_TRUE(test::colorsClose(label, BrandColor::ink().color(ColorScheme::dark), 1))
            << GetParam().fill;
    } else {
        EXPECT_EQ(label, QColor(Qt::white)) << GetParam().fill;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelColour,
                         ::testing::Values(LabelCase{"#E8962E", true}, LabelCase{"#C9AA67", true},
                                           LabelCase{"#7FB07F", true}, LabelCase{"#6E9CCB", true},
                                           LabelCase{"#D86F5E", true}, LabelCase{"#98510A", false},
                                           LabelCase{"#FFFFFF", true}, LabelCase{"#000000", false}),
                         [](const auto& info) { return std::string(info.param.fill + 1); });

TEST(LabelColourFallback, InvalidFillGivesInk)
{
    EXPECT_FALSE(brandLuminance(QColor()).has_value());
    EXPECT_EQ(brandLabel(QColor(), ColorScheme::dark), BrandColor::ink().color(ColorScheme::dark));
}

TEST(TokenColours, FollowTheSchemeOnlyWhileAdaptive)
{
    const QColor darkAccent(0xE8, 0x96, 0x2E);
    const QColor lightAccent(0x98, 0x51, 0x0A);
    {
        test::AppearanceScope scope(false, ColorScheme::light);
        QWidget window;
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), darkAccent, 1));
        EXPECT_TRUE(
            test::colorsClose(BrandColor::text().color(ColorScheme::light), QColor(0xED, 0xE3, 0xCF), 1));
    }
    {
        test::AppearanceScope scope(true, ColorScheme::light);
        QWidget window;
        QWidget hardware(&window);
        brandHardware(hardware);
        QWidget inside(&hardware);
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), lightAccent, 1));
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&inside), darkAccent, 1));
        EXPECT_TRUE(
            test::colorsClose(BrandColor::text().color(ColorScheme::light), QColor(0x2B, 0x20, 0x19), 1));

        const QColor line = BrandColor::line().color(&window);
        EXPECT_TRUE(test::colorsClose(line, QColor(0x2B, 0x20, 0x19, 26), 1));
        const QColor well = BrandColor::well().color(&window);
        EXPECT_TRUE(test::colorsClose(well, QColor(0x2B, 0x20, 0x19, 15), 1));
        EXPECT_EQ(BrandColor::neck().color(&window), BrandColor::neck().color(ColorScheme::dark));
    }
    {
        test::AppearanceScope scope(true, ColorScheme::dark);
        QWidget window;
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), darkAccent, 1));
        EXPECT_TRUE(test::colorsClose(BrandColor::well().color(&window), QColor(0, 0, 0, 56), 1));
    }
}

} // namespace
} // namespace qv
