#include "Notation/EngravingGlyphs.h"
#include "Notation/InkLayer.h"
#include "Notation/PreparedTexts.h"

#include "QuorvalenDesign/BrandType.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPicture>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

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
        // pixels of the slanted line, which the two rasterisers cover a little differently,
        // and a level of rounding where the line is laid on through a layer).
        EXPECT_NEAR(static_cast<double>(ink), static_cast<double>(strokedInk),
                    0.03 * static_cast<double>(strokedInk))
            << width;
        EXPECT_LE(worst, 43) << width;
    }
}

/// The largest difference of any channel between two images of one size.
int worstChannel(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return worst;
}

/// The pixels darker than mid-grey, and the sum of darkness over the image.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

double ink(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += 255 - qGray(image.pixel(x, y));
        }
    }
    return sum;
}

// Straight lines along a pixel row or column (staff lines, strings, bar lines, stems) are
// filled as rectangles on images, tall translucent ones in bands of rows: they must look
// like the outline of their stroke filled (how Qt strokes them, and how thin lines were
// drawn before), at fractional places, under a scale, opaque or translucent, with flat and
// square caps.
TEST(EngravingGlyphsTest, StraightLinesOnImagesLookLikeTheirStrokes)
{
    QPainterPath rows;
    for (int k = 0; k < 4; ++k) {
        rows.moveTo(10.3, 10.4 + 9.37 * k);
        rows.lineTo(390.6, 10.4 + 9.37 * k);
    }
    QPainterPath columns;
    for (const double x : {60.25, 200.7, 301.5}) {
        columns.moveTo(x, 6.2);
        columns.lineTo(x, 52.9);
    }
    for (const double width : {0.8, 1.0, 1.13, 1.6, 2.5}) {
        for (const QColor& colour : {QColor(Qt::black), QColor(20, 20, 20, 140)}) {
            for (const Qt::PenCapStyle cap : {Qt::FlatCap, Qt::SquareCap}) {
                for (const double scale : {1.0, 1.3}) {
                    QImage filled = blank();
                    QImage outlined = blank();
                    // A pen of a unit or less is drawn a unit wide and made fainter.
                    QColor faded = colour;
                    faded.setAlphaF(colour.alphaF() * std::min(width, 1.0));
                    QPainterPathStroker stroker;
                    stroker.setWidth(std::max(width, 1.0));
                    stroker.setCapStyle(cap);
                    for (const QPainterPath* lines : {&rows, &columns}) {
                        QPainter direct(&filled);
                        direct.setRenderHint(QPainter::Antialiasing);
                        direct.translate(0.37, 0.61);
                        direct.scale(scale, scale);
                        EngravingGlyphs::strokePath(direct, *lines, colour, width, cap);
                        QPainter outline(&outlined);
                        outline.setRenderHint(QPainter::Antialiasing);
                        outline.translate(0.37, 0.61);
                        outline.scale(scale, scale);
                        outline.fillPath(stroker.createStroke(*lines), faded);
                    }
                    SCOPED_TRACE(testing::Message() << "width " << width << " alpha " << colour.alpha()
                                                    << " cap " << cap << " scale " << scale);
                    EXPECT_NEAR(ink(filled), ink(outlined), 0.02 * ink(outlined));
                    EXPECT_LE(worstChannel(filled, outlined), 6)
                        << "a few levels where the rasterisers round apart";
                }
            }
        }
    }
}

/// A beam from `from` to `to`, `thickness` high.
QPainterPath slantedBeam(QPointF from, QPointF to, double thickness)
{
    QPainterPath beam;
    beam.moveTo(from);
    beam.lineTo(to);
    beam.lineTo(to + QPointF(0, thickness));
    beam.lineTo(from + QPointF(0, thickness));
    beam.closeSubpath();
    return beam;
}

/// A canvas with something under the marks, so that blending shows.
QImage paper(double ratio)
{
    QImage image(static_cast<int>(240 * ratio), static_cast<int>(120 * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 120);
    gradient.setColorAt(0, QColor(250, 240, 210));
    gradient.setColorAt(1, QColor(40, 90, 160, 200));
    painter.fillRect(QRectF(0, 0, 240, 120), gradient);
    return image;
}

// Translucent beams, slurs and stems are drawn opaque into a layer laid on with the
// colour's opacity, away from Qt's thread hand-over: the pixels must be those of a
// direct fill, under any painter transform, clip, opacity or pixel ratio.
TEST(EngravingGlyphsTest, TranslucentMarksThroughLayersLookLikeDirectFills)
{
    const QPainterPath beam = slantedBeam({20.3, 60.2}, {190.6, 38.9}, 4.8);
    const QPainterPath slur = EngravingGlyphs::crescent({30.2, 90.4}, {200.7, 88.1}, {115, 60}, {115, 66});
    QPainterPath stem;
    stem.moveTo(150.4, 20.2);
    stem.lineTo(150.4, 100.6);
    struct Setup {
        const char* name;
        double ratio;
        std::function<void(QPainter&)> prepare;
    };
    const Setup setups[] = {
        {"plain", 1, [](QPainter&) {}},
        {"moved and scaled", 1,
         [](QPainter& p) {
             p.translate(3.3, -7.7);
             p.scale(1.1, 0.9);
         }},
        {"clipped", 1, [](QPainter& p) { p.setClipRect(QRectF(60.5, 0, 80.25, 120)); }},
        {"half opacity", 1, [](QPainter& p) { p.setOpacity(0.5); }},
        {"pixel ratio 2", 2, [](QPainter&) {}},
    };
    const auto colour = [](double alpha) {
        QColor c(20, 30, 40);
        c.setAlphaF(alpha);
        return c;
    };
    for (const Setup& setup : setups) {
        QImage layered = paper(setup.ratio);
        QImage direct = layered.copy();
        for (QImage* image : {&layered, &direct}) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            setup.prepare(painter);
            const bool viaLayer = image == &layered;
            const auto fill = [&](const QPainterPath& path, const QColor& c) {
                viaLayer ? EngravingGlyphs::fillPath(painter, path, c) : painter.fillPath(path, c);
            };
            const auto stroke = [&](const QPainterPath& path, const QColor& c, double width) {
                if (viaLayer) {
                    EngravingGlyphs::strokePath(painter, path, c, width);
                } else {
                    QPen pen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                    pen.setMiterLimit(10);
                    painter.strokePath(path, pen);
                }
            };
            fill(beam, colour(0.9));
            fill(beam.translated(0, 12), colour(1));
            fill(slur, colour(0.35));
            stroke(stem, colour(0.8), 1.4);
            stroke(slur, colour(0.6), 2.5);
        }
        // Within the rounding of two blends instead of one.
        EXPECT_LE(worstChannel(layered, direct), 3) << setup.name;
    }
}

/// A widget drawing a translucent beam near its far corner, through the glyphs or directly.
class BeamWidget : public QWidget {
public:
    explicit BeamWidget(bool viaGlyphs) : viaGlyphs_(viaGlyphs) { resize(200, 100); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPainterPath beam = slantedBeam({110.2, 85.3}, {195.7, 70.1}, 5.3);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour(0, 0, 0, 200);
        viaGlyphs_ ? EngravingGlyphs::fillPath(painter, beam, colour) : painter.fillPath(beam, colour);
    }

private:
    bool viaGlyphs_;
};

// A widget is painted at its place in its window's backing store: the layer must land
// there too, and marks near the widget's far edges must not be cut away.
TEST(EngravingGlyphsTest, LayersLandWhereAWidgetIsPaintedInItsWindow)
{
    QImage layered(400, 240, QImage::Format_ARGB32_Premultiplied);
    layered.fill(Qt::white);
    QImage direct = layered.copy();
    BeamWidget viaGlyphs(true);
    BeamWidget plain(false);
    viaGlyphs.render(&layered, QPoint(150, 110), QRegion(), QWidget::RenderFlags());
    plain.render(&direct, QPoint(150, 110), QRegion(), QWidget::RenderFlags());
    EXPECT_LE(worstChannel(layered, direct), 3);
    EXPECT_LT(qGray(layered.pixel(150 + 190, 110 + 74)), 128);
}

TEST(EngravingGlyphsTest, OnlyLargeTranslucentMarksOnImagesGoThroughALayer)
{
    const QPainterPath beam = slantedBeam({10, 40}, {120, 25}, 5);
    QPainterPath notehead;
    notehead.addEllipse(QPointF(50, 50), 6, 4.5);
    QPainterPath staffLine;
    staffLine.addRect(QRectF(0, 50.3, 230, 1));
    // A duration bar: long, but only its rounded ends are curved.
    QPainterPath durationBar;
    durationBar.addRoundedRect(QRectF(10.4, 30.3, 150, 3), 1.5, 1.5);
    const QColor translucent(0, 0, 0, 200);
    const auto drawn = [](QPainter& painter, const QPainterPath& path, const QColor& colour) {
        return InkLayer::draw(painter, path, 0, colour,
                              [&](QPainter& ink, const QColor& opaque) { ink.fillPath(path, opaque); });
    };
    QImage image = blank();
    QPainter painter(&image);
    EXPECT_TRUE(drawn(painter, beam, translucent));
    EXPECT_FALSE(drawn(painter, beam, Qt::black));
    EXPECT_FALSE(drawn(painter, notehead, translucent));
    EXPECT_FALSE(drawn(painter, staffLine, translucent));
    EXPECT_FALSE(drawn(painter, durationBar, translucent));
    QPicture picture;
    QPainter recorder(&picture);
    EXPECT_FALSE(drawn(recorder, beam, translucent));
}

// On images a text is shaped once and its glyphs drawn again: it must land where the
// text drawn by the painter itself does, and measure the same.
TEST(EngravingGlyphsTest, PreparedTextsLandWhereDrawnTextDoes)
{
    BrandFonts::registerFonts();
    const QFont fonts[] = {EngravingGlyphs::font(13, QFont::Bold), EngravingGlyphs::musicFont(18)};
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("P.M."), QStringLiteral("\u266D")};
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            QImage prepared = blank();
            QImage drawn = blank();
            double width = 0;
            {
                QPainter painter(&prepared);
                painter.translate(0.4, 0.3);
                for (int k = 0; k < 2; ++k) {
                    width = EngravingGlyphs::drawText(painter, text, font, Qt::black, 40.3 + 100 * k, 30.6);
                }
            }
            const QFontMetricsF metrics(font);
            {
                QPainter painter(&drawn);
                painter.translate(0.4, 0.3);
                painter.setFont(font);
                painter.setPen(Qt::black);
                const double baseline = 30.6 + (metrics.ascent() - metrics.descent()) / 2;
                for (int k = 0; k < 2; ++k) {
                    painter.drawText(QPointF(40.3 + 100 * k - metrics.horizontalAdvance(text) / 2, baseline),
                                     text);
                }
            }
            // Glyph edges may fall a fraction of a pixel apart (prepared glyphs keep their own
            // positions): the same box of ink and the same amount of it.
            EXPECT_DOUBLE_EQ(width, metrics.horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(inkBox(prepared), inkBox(drawn)) << text.toStdString();
            EXPECT_NEAR(ink(prepared), ink(drawn), 0.03 * ink(drawn)) << text.toStdString();
            EXPECT_NE(PreparedTexts::find(text, font), nullptr);
        }
    }
}

} // namespace
} // namespace qv
