/*
 * Renders palette keys to images and reads single pixels to check the face colour, the cut
 * corners, the glyph ink and the fading, and clicks keys to see which points count. The drawing
 * tests go through renderKey, which gives the key its hinted size of 34 by 34, so the fixed
 * coordinates hold and (17, 17) is the middle. The figure test compares the key with a reference
 * painted here from the same face and glyph functions. The appearance is shared state, which the
 * test that switches it leaves dark and not adaptive.
 */
#include "ScoreWidgets/PaletteKey.h"

#include "Notation/FigureGlyph.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The key alone on a transparent canvas.
QImage renderKey(PaletteKey& key)
{
    key.resize(key.sizeHint());
    QImage image(key.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so what the key does not paint stays
    // transparent. The corner and fading checks read that alpha.
    key.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(PaletteKeyTest, FaceIsTheRestGreyOrTheAccentOnTheSameRoundedSquare)
{
    // Nothing is put on this key, so its middle pixel shows the face and not a glyph.
    PaletteKey key({});
    EXPECT_EQ(key.sizeHint(), QSize(34, 34));
    const QImage atRest = renderKey(key);
    key.setOn(true);
    const QImage selected = renderKey(key);
    // White level 0.55 is 140 of 255.
    EXPECT_EQ(atRest.pixelColor(17, 17).rgb(), qRgb(140, 140, 140));
    EXPECT_EQ(selected.pixelColor(17, 17).rgb(), BrandColor::accent().color(&key).rgb());
    // (0, 0) lies outside the rounded corner, while (17, 0) and (0, 17) are the middles of two
    // edges: the face fills the key and loses only its corners, in both states.
    for (const QImage* image : {&atRest, &selected}) {
        EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0) << "the 8-point corner is cut off";
        EXPECT_EQ(qAlpha(image->pixel(17, 0)), 255) << "the face reaches the top edge";
        EXPECT_EQ(qAlpha(image->pixel(0, 17)), 255) << "and the side edge";
    }
}

TEST(PaletteKeyTest, RestGreyIgnoresTheAppearance)
{
    BrandAppearance::setAdaptive(true);
    std::vector<QRgb> greys;
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::apply(mode);
        // A new key for each mode, so nothing can be carried over from the mode before.
        PaletteKey key({});
        greys.push_back(renderKey(key).pixel(17, 17));
    }
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
    EXPECT_EQ(greys[0], greys[1]);
}

TEST(PaletteKeyTest, ClicksCountInsideTheRoundedFaceOnly)
{
    PaletteKey key(PaletteKey::dots(1));
    key.resize(key.sizeHint());
    QSignalSpy clicks(&key, &QAbstractButton::clicked);
    // With an 8-point corner the lower left arc is centred on (8, 26), and (6, 28) is about 2.8
    // away, inside it. The upper left arc is centred on (8, 8), and (1, 1) is about 9.9 away,
    // outside.
    QTest::mouseClick(&key, Qt::LeftButton, Qt::NoModifier, QPoint(6, 28)); // transparent, inside
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&key, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1)); // outside the corner
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PaletteKeyTest, GlyphInkIsInkWhenSelectedAndBlackAtRest)
{
    EXPECT_EQ(PaletteKeyFace::glyphInk(false, nullptr), QColor(Qt::black));
    EXPECT_EQ(PaletteKeyFace::glyphInk(true, nullptr), BrandColor::ink().color(nullptr));
    PaletteKey key(PaletteKey::dots(2));
    key.setOn(true);
    const QImage image = renderKey(key);
    const QRgb ink = BrandColor::ink().color(&key).rgb();
    bool inked = false;
    // The whole middle row is searched, so the test does not depend on where the dots sit. The
    // match is exact: a blended edge pixel does not count.
    for (int x = 0; x < image.width(); ++x)
        inked = inked || image.pixel(x, 17) == ink;
    EXPECT_TRUE(inked) << "the dots are drawn in ink across the middle";
}

// The top row of the glyph's ink (anything darker than the rest grey) in a key at rest.
int inkTop(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The rest grey of 140 is well above 60 and so is not ink. The alpha test is needed
            // because a transparent pixel is stored as black and would pass for ink.
            if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 60)
                return y;
        }
    }
    return -1;
}

// A figure key centres its glyph, notes at 5.2 points a unit and rests at 6.2, and raises
// the stemless whole and double whole notes by 5 points; their rests stay centred.
TEST(PaletteKeyTest, FigureGlyphsAreCentredAndStemlessNotesRaised)
{
    struct Case {
        RhythmicValue value;
        bool isRest;
        int raised;
    };
    for (const Case& c : {Case{RhythmicValue::whole, false, 5}, Case{RhythmicValue::doubleWhole, false, 5},
                          Case{RhythmicValue::whole, true, 0}, Case{RhythmicValue::half, false, 0},
                          Case{RhythmicValue::eighth, true, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.value) << (c.isRest ? " rest" : " note"));
        const NotatedDuration figure(c.value);
        PaletteKey key(PaletteKey::figure(figure, c.isRest));
        const QImage drawn = renderKey(key);

        QImage centred(drawn.size(), QImage::Format_ARGB32);
        centred.fill(Qt::transparent);
        QPainter painter(&centred);
        painter.setRenderHint(QPainter::Antialiasing);
        // The reference needs the face too: inkTop skips pixels that are not opaque, and the
        // glyph's soft edges must blend with the same grey to cross the limit of 60 on the same
        // row.
        PaletteKeyFace::paint(painter, QRectF(centred.rect()), false, nullptr);
        FigureGlyph::Style style;
        style.unit = c.isRest ? 6.2 : 5.2;
        style.roundHead = true;
        // For a note the box is 21.84 by 28.08, which leaves margins of 6.08 at the side and 2.96
        // at the top of the 34-point key.
        const QSizeF glyph(4.2 * style.unit, 5.4 * style.unit);
        painter.translate((34 - glyph.width()) / 2, (34 - glyph.height()) / 2);
        FigureGlyph::draw(painter, glyph, figure, c.isRest, style);
        painter.end();

        // inkTop gives -1 when it finds no ink, so this also stops two images without a glyph from
        // passing as equal.
        ASSERT_GE(inkTop(centred), c.raised);
        // Rows count downwards, so a glyph raised by 5 has its top ink at a row smaller by 5.
        EXPECT_EQ(inkTop(drawn), inkTop(centred) - c.raised);
    }
}

TEST(PaletteKeyTest, DisabledKeyStaysShownFaded)
{
    PaletteKey key({});
    key.setEnabled(false);
    EXPECT_DOUBLE_EQ(key.shownOpacity(), 0.6);
    const QImage image = renderKey(key);
    // On a transparent canvas the alpha is the opacity itself: 0.6 of 255 is 153, with one step
    // left for rounding.
    EXPECT_NEAR(qAlpha(image.pixel(17, 17)), 153, 1);
    QSignalSpy clicks(&key, &QAbstractButton::clicked);
    // The click lands in the middle of the face, so it is the disabled state that refuses it and
    // not the shape.
    QTest::mouseClick(&key, Qt::LeftButton, Qt::NoModifier, QPoint(17, 17));
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace
} // namespace qv
