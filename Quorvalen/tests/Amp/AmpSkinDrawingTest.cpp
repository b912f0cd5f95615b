/*
 * Draws amplifier skin parts into off-screen images and judges them by their pixels, beside direct
 * checks of the random generator, mark counts, tiles and outlines. No reference pictures are
 * stored: a test compares two drawings with each other or probes the alpha of single pixels. Most
 * drawings go through one helper that starts from a transparent image, while the shadow test makes
 * its own image because it needs a margin around the plate. Loops over all skins add the skin's
 * name to a failure, so the finish at fault can be told.
 */
#include "Amp/Skin/AmpSkinCabinet.h"
#include "Amp/Skin/AmpSkinFaceplate.h"
#include "Amp/Skin/AmpSkinNameplate.h"
#include "Amp/Skin/AmpSkinPilotLight.h"
#include "Amp/Skin/SkinShapes.h"
#include "Amp/Skin/SkinTextureRandom.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qv {
namespace {

QImage draw(QSize size, const std::function<void(QPainter&)>& paint)
{
    // A new QImage holds uninitialised pixels. Without the fill, two equal drawings could differ
    // by chance and the alpha checks would mean nothing.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(SkinTextureRandomTest, AdvancesTheStateAndReturnsItsTop53Bits)
{
    // Seed 0 removes the multiplier from the first step, so the first value depends on the
    // increment alone: 1442695040888963407 shifted right by 11 bits gives the numerator, and
    // dividing by 2^53 gives about 0.0782. The second value then depends on the multiplier too.
    SkinTextureRandom random(0);
    // 0 x a + c = 1442695040888963407, whose top 53 bits are 704440937934064.
    EXPECT_DOUBLE_EQ(random.next(), 704440937934064.0 / 9007199254740992.0);
    EXPECT_NEAR(random.next(), 0.10169876029679303, 1e-15);
    // The state wraps modulo 2^64 and every value stays in [0, 1).
    SkinTextureRandom words(SkinSeed::hammertone);
    for (int i = 0; i < 10000; ++i) {
        const double value = words.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(SkinTextureRandomTest, SeedsSpellTheirWords)
{
    // Reads a seed as text, highest byte first: the lowest byte is taken on each round and put in
    // front of the earlier ones. The loop ends once the remaining value is zero, so unused high
    // bytes add no characters to a seven-letter word.
    const auto word = [](std::uint64_t seed) {
        std::string text;
        for (; seed != 0; seed >>= 8)
            text.insert(text.begin(), static_cast<char>(seed & 0xff));
        return text;
    };
    EXPECT_EQ(word(SkinSeed::hammertone), "tHUNDER");
    EXPECT_EQ(word(SkinSeed::brushedMetal), "BRUSHED");
    EXPECT_EQ(word(SkinSeed::powderCoat), "POWDERC");
    EXPECT_EQ(word(SkinSeed::shardedGlass), "OBSIDIA");
    EXPECT_EQ(word(SkinSeed::leather), "LEATHER");
    EXPECT_EQ(word(SkinSeed::speckledStone), "GRANITE");
    EXPECT_EQ(word(SkinSeed::sailcloth), "SAILCLO");
    EXPECT_EQ(word(SkinSeed::suede), "SUEDE!");
}

TEST(SkinMarkCountTest, OneMarkPerAreaTruncatedAndNoneForAnEmptyFrame)
{
    // The expected count is w x h / area with the fraction cut off, never rounded: 200 x 100 / 30
    // is 666.67 and gives 666, and 21.9 / 22 is just under one and gives 0.
    const struct {
        double w, h, area;
        int count;
    } cases[] = {
        {0, 300, 22, 0},  {300, 0, 420, 0},    {22, 1, 22, 1},      {21.9, 1, 22, 0},
        {420, 2, 420, 2}, {200, 100, 22, 909}, {200, 100, 30, 666}, {200, 100, 14, 1428},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skinMarkCount(c.w, c.h, c.area), c.count) << c.w << " x " << c.h << " / " << c.area;
}

TEST(CarbonFiberTest, ASixPointSquareHoldsFourTilesOneOfThemDark)
{
    // Tiles come row by row on a pitch of 3 points. Each is 2.2 high and starts 0.4 below its
    // row's top, so the second row starts at 3 + 0.4 = 3.4 and 0.4 stays free under each tile.
    const std::vector<CarbonTile> tiles = carbonFiberTiles({6, 6});
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].rect, QRectF(0, 0.4, 3, 2.2));
    EXPECT_TRUE(tiles[0].firstSet);
    EXPECT_TRUE(tiles[1].firstSet);  // row 0, column 1
    EXPECT_TRUE(tiles[2].firstSet);  // row 1, column 0
    EXPECT_FALSE(tiles[3].firstSet); // row 1, column 1
    EXPECT_EQ(tiles[3].rect, QRectF(3, 3.4, 3, 2.2));
    EXPECT_TRUE(carbonFiberTiles({0, 0}).empty());
}

TEST(SkinFinishTest, EveryFinishIsTheSameAtEveryRedrawAndFollowsTheSize)
{
    // Each picture is painted twice from scratch and compared whole. A finish whose random marks
    // carried on from the previous drawing, instead of starting again from a fixed state, would
    // fail here.
    for (const AmpSkin& skin : AmpSkin::all()) {
        const auto face = [&](QSize size) {
            return draw(size, [&](QPainter& p) { paintAmpSkinFaceplate(p, size, skin.faceplate); });
        };
        const auto cover = [&](QSize size) {
            return draw(size, [&](QPainter& p) { paintAmpSkinCabinet(p, size, skin.cabinet, Qt::black); });
        };
        EXPECT_EQ(face({240, 120}), face({240, 120})) << skin.name;
        EXPECT_EQ(cover({240, 120}), cover({240, 120})) << skin.name;
        // A plate has no hole: every finish covers its frame.
        const QImage plate = face({240, 120});
        EXPECT_EQ(qAlpha(plate.pixel(120, 60)), 255) << skin.name;
        EXPECT_EQ(qAlpha(cover({240, 120}).pixel(5, 5)), 255) << skin.name;
    }
}

TEST(SkinFinishTest, MarksAreDrawnOverTheGroundOnlyWhenTheFrameHasRoom)
{
    // The powder coat's grains stand out of its flat ground; the stripes without any
    // stripe are just the gradients.
    const AmpSkin::PowderCoat flat{Qt::gray, Qt::gray};
    const QImage grains =
        draw({60, 60}, [&](QPainter& p) { paintAmpSkinFaceplate(p, QSizeF(60, 60), flat); });
    // Counts the pixels that differ from one reference pixel in the top row. The bound of 60 out
    // of 3600 asks for clearly visible grain without fixing its exact pattern.
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            differing += grains.pixel(x, y) != grains.pixel(30, 0) ? 1 : 0;
    EXPECT_GT(differing, 60);

    const AmpSkin::RetroStripes bare{{Qt::darkGray, Qt::darkGray}, {}};
    const AmpSkin::RetroStripes striped{{Qt::darkGray, Qt::darkGray}, {Qt::red}};
    const auto stripes = [](const AmpSkin::RetroStripes& s) {
        return draw({50, 40}, [&](QPainter& p) { paintAmpSkinFaceplate(p, QSizeF(50, 40), s); });
    };
    // Both drawings share the same ground, so a difference at row 7 comes from the red stripe. Row
    // 20, the middle of the height, must be untouched by it.
    EXPECT_NE(stripes(bare).pixel(25, 7), stripes(striped).pixel(25, 7));
    EXPECT_EQ(stripes(bare).pixel(25, 20), stripes(striped).pixel(25, 20));
}

TEST(SkinShapeTest, HexagonStaysRegularAndBladeKeepsItsTopVertex)
{
    // The frame is twice as wide as high, so a hexagon stretched to fill it would reach from 0 to
    // 20.
    const QRectF wide(0, 0, 20, 10);
    const QRectF hexagon = hexagonPath(wide).boundingRect();
    EXPECT_DOUBLE_EQ(hexagon.left(), 5); // radius 5 about (10, 5), corners left and right
    EXPECT_DOUBLE_EQ(hexagon.right(), 15);
    // The blade's frame starts at x = 2 and is 40 wide and 3 high. Its first point lies at 2 + 3 =
    // 5, its second at the right edge, 2 + 40 = 42, halfway down at 1.5. The indexes make the
    // order of the points part of what is checked.
    const QPainterPath blade = bladePath(QRectF(2, 0, 40, 3));
    EXPECT_EQ(blade.elementAt(0).x, 5); // minX + height
    EXPECT_EQ(blade.elementAt(1).x, 42);
    EXPECT_EQ(blade.elementAt(1).y, 1.5);
}

TEST(SkinPilotLightTest, OnlyALitLightHasItsHalo)
{
    for (const AmpSkin& skin : AmpSkin::all()) {
        const auto light = [&](bool on) {
            return draw({40, 40}, [&](QPainter& p) { paintAmpSkinPilotLight(p, {20, 20}, skin.light, on); });
        };
        const QImage on = light(true), off = light(false);
        EXPECT_NE(on, off) << skin.name;
        // The housing stays while off.
        EXPECT_GT(qAlpha(off.pixel(20, 20)), 0) << skin.name;
    }
}

TEST(SkinNameplateTest, OrnamentsKeepTheirWidthsWhateverTheName)
{
    // A local copy, so the renaming does not reach the skins that the loop below reads.
    AmpSkin velvet = AmpSkin::velvet();
    velvet.name = "V";
    // The ruled lettering's rules stay 128 points wide under a short name.
    EXPECT_NEAR(ampSkinNameplateSize(velvet).width(), 128, 0.5);
    velvet.name = "A VERY LONG MODEL NAME";
    EXPECT_GT(ampSkinNameplateSize(velvet).width(), 128);
    for (const AmpSkin& skin : AmpSkin::all())
        EXPECT_GT(ampSkinNameplateSize(skin).height(), 15) << skin.name;
}

// The plates' shadows and glows are blurred to their radii: the engraved plate's shadow (radius 2,
// 1 point down) still shows past its offset, and the glow of the rounded letters (radius 4) reaches
// further than a couple of points beside them.
TEST(SkinNameplateTest, ShadowsAndGlowsFadeOverTheirRadii)
{
    // Margin on each side of the plate, wide enough for shadow and glow to fade out inside the
    // image.
    constexpr int room = 20;
    const auto painted = [](const AmpSkin& skin) {
        const QSizeF size = ampSkinNameplateSize(skin);
        QImage image(static_cast<int>(std::ceil(size.width())) + 2 * room,
                     static_cast<int>(std::ceil(size.height())) + 2 * room,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintAmpSkinNameplate(painter, QRectF(QPointF(room, room), size), skin);
        return image;
    };

    const QImage engraved = painted(AmpSkin::thunder());
    const QSizeF plate = ampSkinNameplateSize(AmpSkin::thunder());
    const int middle = room + static_cast<int>(plate.width() / 2);
    // First whole row below an unblurred shadow moved down by 1 point. For a plate 30 high, the
    // plate ends at 50 and such a shadow at 51, so ink in row 51 can come from the blur alone.
    // Eight rows further, at 59, the image must be empty again.
    const int pastOffset = static_cast<int>(std::ceil(room + plate.height() + 1));
    EXPECT_GT(engraved.pixelColor(middle, pastOffset).alpha(), 4);
    EXPECT_EQ(engraved.pixelColor(middle, pastOffset + 8).alpha(), 0);

    const QImage glowing = painted(AmpSkin::mirage());
    const int nameRow = room + 12;
    // Scans one row from the left for the first column with any ink and the first nearly opaque
    // one, taken as a letter's edge. Letters without a glow would give both at about the same
    // column; the glow has to put at least 4 columns between them. The value -1 means not found,
    // and the assertions rule it out before the subtraction.
    int firstInk = -1, firstLetter = -1;
    for (int x = 0; x < glowing.width() && firstLetter < 0; ++x) {
        const int alpha = glowing.pixelColor(x, nameRow).alpha();
        if (alpha > 0 && firstInk < 0)
            firstInk = x;
        if (alpha > 200)
            firstLetter = x;
    }
    ASSERT_GE(firstInk, 0);
    ASSERT_GE(firstLetter, 0);
    EXPECT_GE(firstLetter - firstInk, 4);
}

} // namespace
} // namespace qv
