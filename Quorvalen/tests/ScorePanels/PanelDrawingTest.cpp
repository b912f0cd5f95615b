/*
 * Paints link glyphs, the marks band and the lyrics block into white off-screen images and judges
 * them by the dark pixels found in chosen rectangles. Each test makes its image with blank(), ends
 * its painter before reading pixels, and asks inkIn() both where ink belongs and, for the glyphs
 * and marks, where none may be. Sizes and offsets come from the drawing code's own measurements
 * where it offers them, so the rectangles follow a changed row height.
 */
#include "ScorePanels/LinkGlyph.h"
#include "ScorePanels/LyricsBand.h"
#include "ScorePanels/MarksBandDrawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Dark pixels in the rectangle.
int inkIn(const QImage& image, const QRect& rect)
{
    int dark = 0;
    // QRect::right() and bottom() name the last pixel inside, hence the inclusive loops: QRect(20,
    // 45, 8, 6) covers x 20 to 27 and y 45 to 50. Clamping lets a rectangle reach past the image;
    // one wholly outside counts 0.
    for (int x = std::max(rect.left(), 0); x <= std::min(rect.right(), image.width() - 1); ++x)
        for (int y = std::max(rect.top(), 0); y <= std::min(rect.bottom(), image.height() - 1); ++y)
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return dark;
}

TEST(LinkGlyphTest, HeadsSlurAndLineByLink)
{
    struct Case {
        NoteLink link;
        bool slur;
        bool line;
    };
    const Case cases[] = {{NoteLink::none, false, false},
                          {NoteLink::legato, true, false},
                          {NoteLink::slide, true, true},
                          {NoteLink::shiftSlide, false, true}};
    // In a 100 × 60 frame the heads sit at (24, 48) and (76, 36); the slur passes above
    // them near y 20…30 in the middle, the slide line near (50, 42).
    for (const Case& c : cases) {
        QImage image = blank(100, 60);
        QPainter painter(&image);
        LinkGlyph::paint(painter, QRectF(0, 0, 100, 60), c.link, Qt::black);
        painter.end();
        EXPECT_GT(inkIn(image, QRect(20, 45, 8, 6)), 0) << static_cast<int>(c.link);
        EXPECT_GT(inkIn(image, QRect(72, 33, 8, 6)), 0) << static_cast<int>(c.link);
        // Comparing presence with the flag tests both ways: a slur that is missing and a slur
        // drawn for a link without one both fail.
        EXPECT_EQ(inkIn(image, QRect(46, 18, 8, 14)) > 0, c.slur) << static_cast<int>(c.link);
        EXPECT_EQ(inkIn(image, QRect(46, 39, 8, 6)) > 0, c.line) << static_cast<int>(c.link);
    }
}

TEST(MarksBandDrawingTest, PrintedBandDrawsGlyphsAndBracketsInTheirRows)
{
    const std::vector<std::int64_t> one{1};
    ScoreMarks::ByMeasure byMeasure;
    byMeasure[2].segno = true;
    byMeasure[3].ending = one;
    byMeasure[3].repeatEnd = 2;
    // The lambda places measure m at 100 × (m - 1), so measure 2 starts at x 100 and measure 3 at
    // x 200; the rectangles below rest on these positions.
    MarksBand band = MarksBand::makeBand(
        1, 4, ScoreMarks(byMeasure), [](std::int64_t m) { return 100.0 * static_cast<double>(m - 1); }, 400);
    band.printed = true;
    band.reservesEndings = true;
    QImage image = blank(400, static_cast<int>(band.height()));
    QPainter painter(&image);
    MarksBandDrawing::paint(painter, band);
    painter.end();
    const int laneTop = static_cast<int>(MarksBand::printedGlyphRowHeight + MarksBand::rowSpacing);
    EXPECT_GT(inkIn(image, QRect(100, 0, 12, laneTop)), 0);     // the segno at measure 2
    EXPECT_EQ(inkIn(image, QRect(0, 0, 95, laneTop)), 0);       // nothing over measure 1
    EXPECT_GT(inkIn(image, QRect(196, laneTop + 2, 3, 12)), 0); // the bracket's left hook
    EXPECT_GT(inkIn(image, QRect(288, laneTop + 10, 4, 4)), 0); // its right hook (repeat end)
    // The ending starts at measure 3, so its lane must be empty up to x 189.
    EXPECT_EQ(inkIn(image, QRect(0, laneTop, 190, 14)), 0);
}

TEST(MarksBandDrawingTest, SignsFillTheirSquare)
{
    for (const auto sign : {MarksBand::Sign::segno, MarksBand::Sign::coda}) {
        QImage image = blank(40, 40);
        QPainter painter(&image);
        // A sign of side 20 now covers 10 to 30 on both axes. The strips tested above and below
        // stop 2 pixels short of it, leaving room for antialiasing.
        painter.translate(10, 10);
        MarksBandDrawing::paintSign(painter, sign, 20, Qt::black);
        painter.end();
        EXPECT_GT(inkIn(image, QRect(10, 10, 20, 20)), 20);
        EXPECT_EQ(inkIn(image, QRect(0, 0, 40, 8)), 0);
        EXPECT_EQ(inkIn(image, QRect(0, 32, 40, 8)), 0);
    }
}

TEST(LyricsBlockTest, HeadingThenOneBlockPerLine)
{
    const std::vector<LyricLine> lines{LyricLine(Uuid::random(), "first free line"),
                                       LyricLine(Uuid::random(), "second free line")};
    const QSizeF size = LyricsBlock::size(lines, 300);
    const QSizeF one = LyricsBlock::size({lines[0]}, 300);
    EXPECT_GT(size.height(), one.height());
    EXPECT_GT(one.height(), LyricsBlock::size({}, 300).height());
    // The cast drops the fraction of the height; 2 more rows keep the last line inside the image.
    QImage image = blank(300, static_cast<int>(size.height()) + 2);
    QPainter painter(&image);
    LyricsBlock::paint(painter, lines, 300);
    painter.end();
    // An empty list still has the heading's height, which marks where the first line's block
    // begins.
    const int heading = static_cast<int>(LyricsBlock::size({}, 300).height());
    EXPECT_GT(inkIn(image, QRect(0, heading, 300, static_cast<int>(one.height()) - heading)), 0);
    EXPECT_GT(inkIn(image, QRect(0, static_cast<int>(one.height()), 300,
                                 static_cast<int>(size.height() - one.height()))),
              0);
}

} // namespace
} // namespace qv
