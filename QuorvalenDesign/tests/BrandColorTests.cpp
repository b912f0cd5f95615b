/*
 * Checks the brand colour tokens from hex parsing to the colour a widget receives, and the fixed
 * hardware palette. Parameterised cases cover the parser and the choice of label colour; other
 * tests cover token order, light variants and contrast. The scheme tests set the shared appearance
 * through AppearanceScope and then ask tokens for colours by scheme or by widget, where a hardware
 * ancestor changes the answer.
 */
#include "QuorvalenDesign/BrandColor.h"

#include "FakeDesignSettings.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/QuotedText.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace qv {
namespace {

struct HexCase {
    const char* text;
    RGB expected;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, in place of
// a dump of the struct's bytes.
void PrintTo(const HexCase& hexCase, std::ostream* out)
{
    test::printQuoted(hexCase.text, *out);
}

class HexParsing : public ::testing::TestWithParam<HexCase> {};

// Components are bytes divided by 255. The tests compare them with EXPECT_EQ, so the parser has to
// arrive at the same doubles.
constexpr RGB accentRGB{0xE8 / 255.0, 0x96 / 255.0, 0x2E / 255.0};
constexpr RGB black{0, 0, 0};

TEST_P(HexParsing, ReadsLenientHexOrGivesBlack)
{
    EXPECT_EQ(BrandColor::parseHex(GetParam().text), GetParam().expected) << GetParam().text;
}

// Hash signs are dropped at both ends but not inside, and a leading plus is accepted. A space, a
// letter beyond F or a negative number gives black. The digits are read as one number whose low 24
// bits are the colour: "#FF201916" equals "#201916", and "#ABC" is 0x000ABC, not the doubled CSS
// short form. Nine digits with a leading 1 exceed 32 bits and give black. Tests are named by index
// because the texts hold characters a test name may not contain.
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
    // An assertion, because the fixed positions read below need all the entries.
    ASSERT_EQ(all.size(), 24u);
    std::set<std::string> ids;
    for (const BrandColor& token : all) {
        ids.insert(token.id);
    }
    // A repeated id would collapse in the set and lower its size.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(all[15].id, "degree.seventh");
    EXPECT_EQ(all[16].id, "neck");
    EXPECT_EQ(all[17].id, "brass");
    EXPECT_EQ(all.back().id, "ink");
}

// light() returns a token whose main values are the light ones and whose light fields are empty. A
// token without light values, such as neck, comes back equal to itself.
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

    // Changes nothing but the optional light opacity, to show that equality takes it into account.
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
    // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_DOUBLE_EQ(white.contrast(blackToken), 21.0);
    // The ratio puts the lighter colour on top, so swapping the two must not change it.
    EXPECT_DOUBLE_EQ(BrandColor::text().contrast(BrandColor::pageTop()),
                     BrandColor::pageTop().contrast(BrandColor::text()));
    // 4.5 is the WCAG AA minimum for text of normal size.
    EXPECT_GE(BrandColor::text().contrast(BrandColor::pageTop()), 4.5);
    // Near the linearisation threshold both branches agree closely.
    EXPECT_NEAR(relativeLuminance({0.04045, 0.04045, 0.04045}), 0.04045 / 12.92, 1e-9);
}

// A fill in hex and whether its label should be ink rather than white.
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
        // Ink is compared with a tolerance of 1, whereas white has to match exactly.
        EXPECT_TRUE(test::colorsClose(label, BrandColor::ink().color(ColorScheme::dark), 1))
            << GetParam().fill;
    } else {
        EXPECT_EQ(label, QColor(Qt::white)) << GetParam().fill;
    }
}

// Pale and mid-tone fills take ink; black and the deep #98510A, which is the accent of the light
// scheme, take white. The name generator skips the hash sign, which is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, LabelColour,
                         ::testing::Values(LabelCase{"#E8962E", true}, LabelCase{"#C9AA67", true},
                                           LabelCase{"#7FB07F", true}, LabelCase{"#6E9CCB", true},
                                           LabelCase{"#D86F5E", true}, LabelCase{"#98510A", false},
                                           LabelCase{"#FFFFFF", true}, LabelCase{"#000000", false}),
                         [](const auto& info) { return std::string(info.param.fill + 1); });

// A default QColor is invalid and has no luminance to compare, so the choice falls back to ink.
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
        // With adaptation off the light scheme is ignored, even when it is asked for by name: text
        // keeps its dark-scheme colour.
        test::AppearanceScope scope(false, ColorScheme::light);
        QWidget window;
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), darkAccent, 1));
        EXPECT_TRUE(
            test::colorsClose(BrandColor::text().color(ColorScheme::light), QColor(0xED, 0xE3, 0xCF), 1));
    }
    {
        test::AppearanceScope scope(true, ColorScheme::light);
        QWidget window;
        // Each child is declared after its parent and so destroyed first, which keeps a parent
        // from deleting a widget that lives on the stack.
        QWidget hardware(&window);
        // Marks the widget as hardware: what sits inside it keeps the dark accent although the
        // window around it is light.
        brandHardware(hardware);
        QWidget inside(&hardware);
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), lightAccent, 1));
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&inside), darkAccent, 1));
        EXPECT_TRUE(
            test::colorsClose(BrandColor::text().color(ColorScheme::light), QColor(0x2B, 0x20, 0x19), 1));

        const QColor line = BrandColor::line().color(&window);
        // The light line has opacity 0.1, and 0.1 * 255 = 25.5 rounds to an alpha of 26. For the
        // well, 0.06 * 255 = 15.3 gives 15.
        EXPECT_TRUE(test::colorsClose(line, QColor(0x2B, 0x20, 0x19, 26), 1));
        const QColor well = BrandColor::well().color(&window);
        EXPECT_TRUE(test::colorsClose(well, QColor(0x2B, 0x20, 0x19, 15), 1));
        // neck has no light variant, so both schemes give the same colour.
        EXPECT_EQ(BrandColor::neck().color(&window), BrandColor::neck().color(ColorScheme::dark));
    }
    {
        test::AppearanceScope scope(true, ColorScheme::dark);
        QWidget window;
        EXPECT_TRUE(test::colorsClose(BrandColor::accent().color(&window), darkAccent, 1));
        EXPECT_TRUE(test::colorsClose(BrandColor::well().color(&window), QColor(0, 0, 0, 56), 1));
    }
}

// The equipment palette: fixed sRGB values, whatever the appearance. The greys rise in
// lightness from black to mediumGray, the lightest of the five.
TEST(HardwareColours, AreTheFixedPaletteWithItsTwoGradients)
{
    const struct {
        const char* name;
        QColor color;
        RGB expected;
    } palette[] = {
        {"black", HardwareColor::black(), {0.05, 0.05, 0.05}},
        {"darkGray", HardwareColor::darkGray(), {0.12, 0.12, 0.12}},
        {"gray", HardwareColor::gray(), {0.2, 0.2, 0.2}},
        {"lightGray", HardwareColor::lightGray(), {0.28, 0.28, 0.28}},
        {"mediumGray", HardwareColor::mediumGray(), {0.35, 0.35, 0.35}},
        {"cream", HardwareColor::cream(), {0.94, 0.9, 0.82}},
        {"creamDark", HardwareColor::creamDark(), {0.66, 0.6, 0.5}},
        {"creamMuted", HardwareColor::creamMuted(), {0.55, 0.5, 0.42}},
        {"gold", HardwareColor::gold(), {0.79, 0.64, 0.15}},
        {"goldLight", HardwareColor::goldLight(), {0.89, 0.78, 0.36}},
        {"goldDark", HardwareColor::goldDark(), {0.6, 0.48, 0.11}},
        {"amber", HardwareColor::amber(), {0.83, 0.63, 0.24}},
        {"orange", HardwareColor::orange(), {0.88, 0.44, 0.13}},
        {"orangeGlow", HardwareColor::orangeGlow(), {1, 0.52, 0.2}},
        {"red", HardwareColor::red(), {0.77, 0.27, 0.21}},
        {"redGlow", HardwareColor::redGlow(), {0.95, 0.35, 0.28}},
        {"green", HardwareColor::green(), {0.35, 0.61, 0.38}},
        {"greenGlow", HardwareColor::greenGlow(), {0.44, 0.75, 0.45}},
        {"blue", HardwareColor::blue(), {0.29, 0.48, 0.62}},
        {"blueGlow", HardwareColor::blueGlow(), {0.36, 0.62, 0.83}},
        {"brown", HardwareColor::brown(), {0.42, 0.27, 0.15}},
        {"stringSteel", HardwareColor::stringSteel(), {0.7, 0.68, 0.65}},
    };
    // A colour keeps 16 bits a component.
    for (const auto& entry : palette) {
        // One 16-bit step is 1 / 65535, the most that storing a component may shift it.
        EXPECT_NEAR(entry.color.redF(), entry.expected.red, 1.0 / 65535) << entry.name;
        EXPECT_NEAR(entry.color.greenF(), entry.expected.green, 1.0 / 65535) << entry.name;
        EXPECT_NEAR(entry.color.blueF(), entry.expected.blue, 1.0 / 65535) << entry.name;
        EXPECT_EQ(entry.color.alphaF(), 1.0f) << entry.name;
    }

    const QRectF rect(10, 20, 40, 80);
    // Copies Qt's stops into standard pairs, so that a whole gradient can be compared in one
    // expectation.
    const auto stops = [](const QLinearGradient& gradient) {
        std::vector<std::pair<double, QColor>> result;
        for (const auto& [position, color] : gradient.stops())
            result.emplace_back(position, color);
        return result;
    };
    const QLinearGradient metal = HardwareColor::metalGradient(rect);
    // The gradient runs down the middle of the rect: x is 10 + 40 / 2 = 30, and y goes from 20 to
    // 20 + 80 = 100.
    EXPECT_EQ(metal.start(), QPointF(30, 20));
    EXPECT_EQ(metal.finalStop(), QPointF(30, 100));
    EXPECT_EQ(stops(metal), (std::vector<std::pair<double, QColor>>{{0.0, HardwareColor::lightGray()},
                                                                    {0.5, HardwareColor::gray()},
                                                                    {1.0, HardwareColor::darkGray()}}));
    const QLinearGradient knob = HardwareColor::knobGradient(rect);
    EXPECT_EQ(knob.finalStop(), QPointF(30, 100));
    // Has to stop the test on failure, since stops 1 and 3 are indexed next.
    ASSERT_EQ(knob.stops().size(), 4);
    EXPECT_NEAR(knob.stops()[1].first, 1.0 / 3, 1e-9);
    EXPECT_EQ(knob.stops()[3].second, HardwareColor::black());
}

} // namespace
} // namespace qv
