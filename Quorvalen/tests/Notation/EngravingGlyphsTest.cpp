#include "Notation/EngravingGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv {
namespace {

QImage blank()
{
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Thin lines drawn on images are filled as outlines rather than stroked (much faster): they
// must look the same as Qt's own stroke, pixel for pixel within a few levels of grey.
TEST(EngravingGlyphsTest, ThinLinesOnImagesLookLikeTheirStrokes)
{
    QPainterPath lines;
    for (int k = 0; k < 5; ++k) {
        lines.moveTo(10.3, 10.5 + 8.25 * k);
        lines.lineTo(390.7, 10.5 + 8.25 * k);
    }
    lines.moveTo(200.4, 5);
    lines.lineTo(180.2, 55);
    for (const double width : {0.5, 0.8, 1.0}) {
        QImage filled = blank();
        QImage stroked = blank();
        {
            QPainter painter(&filled);
            painter.setRenderHint(QPainter::Antialiasing);
            EngravingGlyphs::strokePath(painter, lines, Qt::black, width);
        }
        {
            QPainter painter(&stroked);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.strokePath(lines, QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        }
        int worst = 0;
        long ink = 0;
        long strokedInk = 0;
        for (int y = 0; y < filled.height(); ++y) {
            for (int x = 0; x < filled.width(); ++x) {
                const int a = qGray(filled.pixel(x, y));
                const int b = qGray(stroked.pixel(x, y));
                worst = std::max(worst, std::abs(a - b));
                ink += 255 - a;
                strokedInk += 255 - b;
            }
        }
        // The same amount of ink, and no pixel more than a sixth of the scale apart (edge
        // pixels of the slanted line, which the two rasterisers cover a little differently).
        EXPECT_NEAR(static_cast<double>(ink), static_cast<double>(strokedInk),
                    0.03 * static_cast<double>(strokedInk))
            << width;
        EXPECT_LE(worst, 42) << width;
    }
}

} // namespace
} // namespace qv
