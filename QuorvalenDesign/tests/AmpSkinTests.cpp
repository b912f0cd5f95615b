/*
 * Checks the table of amp skins and the painting of their scales and knob caps. The table tests
 * pin order, names and style alternatives; the painting tests render into small images and probe
 * single pixels where a mark or pointer must lie.
 */
#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenDesign/AmpSkinDrawing.h"

#include "TestSupport/QtTestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace qv {
namespace {

// The order of all() is part of what is tested. The inner loop starts at i + 1, so each pair of
// skins is compared once.
TEST(AmpSkins, EightDistinctSkinsByModelName)
{
    const std::vector<std::string> names{"THUNDER", "VELVET", "GRANITE", "CRYSTAL",
                                         "TEMPEST", "MIRAGE", "ECLIPSE", "OBSIDIAN"};
    const std::vector<std::string> models{"Thunder", "Velvet", "Granite", "Crystal",
                                          "Tempest", "Mirage", "Eclipse", "Obsidian"};
    ASSERT_EQ(AmpSkin::all().size(), 8u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(AmpSkin::all()[i].name, names[i]);
        EXPECT_EQ(AmpSkin::forModelName(models[i]), AmpSkin::all()[i]);
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(AmpSkin::all()[i], AmpSkin::all()[j]);
        }
    }
    EXPECT_FALSE(AmpSkin::forModelName("Marshmallow").has_value());
}

TEST(AmpSkins, StyleCasesAreUsedAsTheCharterSays)
{
    std::vector<std::size_t> faceplates;
    std::vector<std::size_t> lights;
    std::vector<std::size_t> nameplates;
    std::map<std::size_t, int> knobs;
    std::map<AmpSkin::Scale::Style, int> scales;
    std::map<std::size_t, int> cabinets;
    for (const AmpSkin& skin : AmpSkin::all()) {
        // A variant's index tells which style alternative the skin holds, without looking at its
        // contents.
        faceplates.push_back(skin.faceplate.index());
        lights.push_back(skin.light.index());
        nameplates.push_back(skin.nameplate.index());
        ++knobs[skin.knob.index()];
        ++scales[skin.scale.style];
        ++cabinets[skin.cabinet.index()];
    }
    // The first skin uses the first alternative, the second the second, and so on. Reordering the
    // skins or the alternatives of these three variants breaks the match.
    const std::vector<std::size_t> inOrder{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(faceplates, inOrder);
    EXPECT_EQ(lights, inOrder);
    EXPECT_EQ(nameplates, inOrder);
    EXPECT_EQ(knobs[0], 2) << "bakelite for THUNDER and MIRAGE";
    EXPECT_EQ(scales[AmpSkin::Scale::Style::inkTicks], 3);
    EXPECT_EQ(cabinets[0], 2) << "leather for THUNDER and ECLIPSE";
    EXPECT_EQ(std::get<AmpSkin::Bakelite>(AmpSkin::thunder().knob).dome.size(), 3u);
    EXPECT_EQ(std::get<AmpSkin::SpeckledStone>(AmpSkin::granite().cabinet).flecks.size(), 4u);
}

// Mark i is lit once the value reaches i tenths, less a margin of about 0.0001. At 0.5 marks 0 to
// 5 are lit, which makes 6. As a double, 0.7f falls just short of 0.7, yet the margin still lights
// mark 7 and the count is 8. The same margin lights mark 0 at -0.0001 but not at -0.001, and NaN
// lights none.
TEST(SkinScale, LitRuleHasATenThousandthMarginInDoublePrecision)
{
    auto litCount = [](float value) {
        int count = 0;
        for (int i = 0; i <= 10; ++i) {
            count += scaleMarkLit(value, i) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(litCount(0), 1);
    EXPECT_EQ(litCount(0.5f), 6);
    EXPECT_EQ(litCount(0.7f), 8) << "0.7f is a hair below seven tenths";
    EXPECT_EQ(litCount(1), 11);
    EXPECT_EQ(litCount(2), 11);
    EXPECT_EQ(litCount(-0.0001f), 1);
    EXPECT_EQ(litCount(-0.001f), 0);
    EXPECT_EQ(litCount(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Each call starts from a transparent image, so a probed pixel shows only what this one value
// painted.
QImage drawScale(const AmpSkin::Scale& scale, float value)
{
    QImage image(62, 62, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintAmpSkinScale(p, QRectF(0, 0, 62, 62), scale, value);
    return image;
}

TEST(SkinScale, MarksSitOnTheSweepInLitAndUnlitColours)
{
    // Ink ticks: mark 5 at the top, mark 0 at the lower left.
    const AmpSkin::Scale ticks{AmpSkin::Scale::Style::inkTicks, QColor(255, 0, 0), QColor(0, 0, 255)};
    const QImage half = drawScale(ticks, 0.5f);
    // Pixel (31, 5) lies on mark 5 at the top centre. A value of 0.5 reaches it, while 0.2 lights
    // only marks 0 to 2. The tolerance of 40 leaves room for antialiasing.
    EXPECT_TRUE(test::colorsClose(half.pixelColor(31, 5), QColor(255, 0, 0), 40));
    const QImage none = drawScale(ticks, 0.2f);
    EXPECT_TRUE(test::colorsClose(none.pixelColor(31, 5), QColor(0, 0, 255), 40));
    // The arc bar shows no lit arc below its threshold.
    const AmpSkin::Scale bar{AmpSkin::Scale::Style::arcBar, QColor(255, 0, 0), QColor(0, 0, 255)};
    const QImage faint = drawScale(bar, 0.0005f);
    const QImage full = drawScale(bar, 1);
    EXPECT_LT(faint.pixelColor(31, 5).red(), 10);
    EXPECT_GT(full.pixelColor(31, 5).red(), 200);
}

TEST(SkinKnobCap, PointerFollowsTheRotation)
{
    const AmpSkin::Knob soft = AmpSkin::eclipse().knob;
    auto render = [&](double rotation) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        paintAmpSkinKnobCap(p, QPointF(30, 30), soft, rotation, 40);
        return image;
    };
    // The pointer (grey 0.92) is drawn 0.22 s above the centre at 0, to the right at 90.
    const QImage up = render(0);
    const QImage right = render(90);
    // With a size of 40 the pointer lies 0.22 * 40 = 8.8 from the centre (30, 30): near (30, 21)
    // when up, near (39, 30) when turned right. The dark reading at the top after the turn shows
    // that the pointer moved and was not drawn twice.
    EXPECT_GT(up.pixelColor(30, 21).lightness(), 150);
    EXPECT_LT(right.pixelColor(30, 21).lightness(), 120);
    EXPECT_GT(right.pixelColor(39, 30).lightness(), 150);
}

} // namespace
} // namespace qv
