/*
 * Paints symbols, blurs and rounded frames into small images and checks single pixels or the count
 * of painted ones. The helpers start from a transparent image, so a pixel's alpha tells whether
 * anything was drawn there. The continuous corners are also tested as a bare path, where points
 * can be placed more finely than pixels allow. Further tests cover the reuse of blurred images and
 * the painter state that a frame must leave alone.
 */
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// Counts every pixel with an alpha above zero, so the faint pixels of smoothed edges count as
// well.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

QImage drawnSymbol(std::string_view name)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this fill the ink count would mean nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    Symbols::paint(p, name, {12, 12}, 20, Qt::white, QFont::Bold);
    return image;
}

TEST(SymbolTable, EveryNamedSymbolDrawsAndUnknownNamesDrawNothing)
{
    for (const char* name : {"power",
                             "chevron.down",
                             "chevron.up",
                             "chevron.right",
                             "chevron.left",
                             "chevron.up.chevron.down",
                             "magnifyingglass",
                             "xmark",
                             "xmark.circle.fill",
                             "plus",
                             "minus",
                             "checkmark",
                             "info",
                             "info.circle",
                             "questionmark",
                             "questionmark.circle",
                             "play.fill",
                             "pause.fill",
                             "stop.fill",
                             "speaker.fill",
                             "speaker.slash.fill",
                             "speaker.wave.2.fill",
                             "speaker.wave.3.fill",
                             "rectangle.3.group",
                             "music.note",
                             "music.note.list",
                             "music.quarternote.3",
                             "square.and.pencil"}) {
        EXPECT_TRUE(Symbols::has(name)) << name;
        // Asking for more than 10 pixels also catches a name that is in the table but draws next
        // to nothing.
        EXPECT_GT(inkedPixels(drawnSymbol(name)), 10) << name;
    }
    EXPECT_FALSE(Symbols::has("no.such.symbol"));
    EXPECT_EQ(inkedPixels(drawnSymbol("no.such.symbol")), 0);
    // The minus is the plus without its upright.
    EXPECT_LT(inkedPixels(drawnSymbol("minus")), inkedPixels(drawnSymbol("plus")));
}

TEST(BlurCache, MakesEachBlurOnceAndSoftensItsEdge)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(20, 20), 10, 10);
    // The copy shares its pixel data with the returned image and so has the same cacheKey, which
    // lets the key stand for identity below.
    const QImage first = blurredShape(disc, Qt::red, 4, 1).image;
    const QPointF origin = blurredShape(disc, Qt::red, 4, 1).origin;
    // Repainting takes the same image: nothing is blurred again.
    EXPECT_EQ(blurredShape(disc, Qt::red, 4, 1).image.cacheKey(), first.cacheKey());
    // Another colour or another last argument must give an image of its own, or one caller would
    // be handed another's blur.
    EXPECT_NE(blurredShape(disc, Qt::blue, 4, 1).image.cacheKey(), first.cacheKey());
    EXPECT_NE(blurredShape(disc, Qt::red, 4, 2).image.cacheKey(), first.cacheKey());

    // Full colour inside, fading across the rim, nothing far outside.
    const auto alphaAt = [&](QPointF point) {
        // The points are given in the path's coordinates; taking the origin away turns them into
        // pixels of the blurred image.
        const QPoint pixel = (point - origin).toPoint();
        return qAlpha(first.pixel(pixel));
    };
    // The disc has its centre at (20, 20) and a radius of 10, so x = 30 is on the rim and x = 38
    // is 8 beyond it, twice the blur's 4. The rim is checked from both sides because it must be
    // neither solid nor empty.
    EXPECT_GT(alphaAt({20, 20}), 240);
    EXPECT_GT(alphaAt({30, 20}), 40);
    EXPECT_LT(alphaAt({30, 20}), 215);
    EXPECT_EQ(alphaAt({38, 20}), 0);
}

QImage drawnFrame(const QColor& fill, const QColor& rim, double rimWidth,
                  CornerStyle corners = CornerStyle::circular)
{
    QImage image(20, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The rectangle covers columns 2 to 17 and rows 2 to 13, which leaves two clear pixels on each
    // side to show any spill.
    paintRoundedFrame(p, QRectF(2, 2, 16, 12), 4, fill, rim, rimWidth, corners);
    return image;
}

TEST(RoundedFrame, PutsAOnePointRimOnThePixelGridAroundItsFill)
{
    const QColor fill(Qt::blue);
    const QColor rim(Qt::red);
    // `edge` is the colour expected on the outermost pixels of the straight sides, `inside` the
    // one in the middle. An `inside` of 0 is a fully transparent pixel.
    const struct {
        QColor fill, rim;
        double rimWidth;
        QRgb edge, inside;
    } cases[] = {
        {fill, rim, 1, rim.rgba(), fill.rgba()},
        {Qt::transparent, rim, 1, rim.rgba(), 0},
        {fill, Qt::transparent, 1, fill.rgba(), fill.rgba()},
        {fill, rim, 0, fill.rgba(), fill.rgba()},
        // A two-point rim covers the two outer rows of pixels.
        {fill, rim, 2, rim.rgba(), fill.rgba()},
    };
    for (const auto& c : cases) {
        const QImage image = drawnFrame(c.fill, c.rim, c.rimWidth);
        // Along the straight edges the rim covers whole pixels, nothing crosses the rectangle.
        EXPECT_EQ(image.pixel(10, 2), c.edge) << c.rimWidth;
        EXPECT_EQ(image.pixel(2, 8), c.edge) << c.rimWidth;
        EXPECT_EQ(image.pixel(17, 8), c.edge) << c.rimWidth;
        // Row 3 is the second row of the frame: it belongs to a two-point rim, but already to the
        // fill under a one-point rim.
        EXPECT_EQ(image.pixel(10, 3), c.rimWidth == 2 ? c.edge : c.inside) << c.rimWidth;
        EXPECT_EQ(image.pixel(10, 8), c.inside) << c.rimWidth;
        // Row 1 and column 18 lie just outside the rectangle, so a rim centred on its edge instead
        // of kept within it would show here.
        EXPECT_EQ(qAlpha(image.pixel(10, 1)), 0) << c.rimWidth;
        EXPECT_EQ(qAlpha(image.pixel(18, 8)), 0) << c.rimWidth;
        // The corners are rounded off.
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << c.rimWidth;
        EXPECT_EQ(qAlpha(image.pixel(17, 13)), 0) << c.rimWidth;
    }
}

TEST(ContinuousCorners, MeetACircleOfTheirRadiusOnTheDiagonalAndLeaveTheSidesLater)
{
    const QRectF rect(0, 0, 100, 60);
    const QPainterPath path = continuousRoundedRect(rect, 10);
    // On the diagonal the curve passes (1 - 1/√2) radii from the corner, as a circle does.
    const double diagonal = 10 * (1 - std::sqrt(0.5));
    // At 8 along a side a circle of radius 10 is 10 - √(100 - 4), about 0.20, deep. A point 0.35
    // deep would therefore be inside the circle, yet must be outside this path.
    for (const QPointF corner : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}) {
        // Points from the corner into the rectangle. Comparing with 0 works because the rectangle
        // starts at the origin.
        const QPointF inwards((corner.x() == 0 ? 1 : -1), (corner.y() == 0 ? 1 : -1));
        // The diagonal is about 2.93 here, so 3.03 in from both sides must be inside and 2.83
        // outside.
        EXPECT_TRUE(path.contains(corner + inwards * (diagonal + 0.1)));
        EXPECT_FALSE(path.contains(corner + inwards * (diagonal - 0.1)));
        // Two radii along a side a circle has long reached it; the curve is still bending in.
        EXPECT_FALSE(path.contains(corner + QPointF(inwards.x() * 8, inwards.y() * 0.35)));
        // By 16 along, a point only 0.05 deep is inside: the bend is practically over.
        EXPECT_TRUE(path.contains(corner + QPointF(inwards.x() * 16, inwards.y() * 0.05)));
    }
    // The corners never pass the middle of a short side.
    EXPECT_TRUE(continuousRoundedRect(QRectF(0, 0, 10, 40), 10).contains(QPointF(5, 0.05)));
}

TEST(RoundedFrame, ContinuousCornersCutDeeperNearTheSides)
{
    // With no rim the alpha of an edge pixel is the coverage of the fill alone. Pixel (5, 2) spans
    // 3 to 4 points from the left side, where a circle of 4 is almost level with the top, so the
    // circular frame nearly fills it.
    const QImage circular = drawnFrame(Qt::blue, Qt::transparent, 0);
    const QImage continuous = drawnFrame(Qt::blue, Qt::transparent, 0, CornerStyle::continuous);
    // The top row's pixel just before a circle of 4 reaches the side.
    EXPECT_LT(qAlpha(continuous.pixel(5, 2)), qAlpha(circular.pixel(5, 2)));
    // The corner style must not reach the middle of the frame.
    EXPECT_EQ(continuous.pixel(10, 8), circular.pixel(10, 8));
}

TEST(RoundedFrame, LeavesThePainterAsItFoundIt)
{
    QImage image(20, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Pen and brush differ from the frame's own colours and width, so anything left behind would
    // show.
    p.setPen(QPen(Qt::green, 3));
    p.setBrush(Qt::yellow);
    paintRoundedFrame(p, QRectF(2, 2, 16, 12), 4, Qt::blue, Qt::red, 1);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    EXPECT_EQ(p.pen().widthF(), 3);
    EXPECT_EQ(p.brush().color(), QColor(Qt::yellow));
    // QPainter starts without this hint on an image, so finding it set would mean that the call
    // had left it on.
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
}

} // namespace
} // namespace qv
