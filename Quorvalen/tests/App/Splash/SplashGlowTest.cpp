#include "App/Splash/SplashGlow.h"

#include "App/Splash/SplashView.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// The mean of a value over the 8 x 8 block whose top-left pixel is (x, y).
double blockMean(const std::function<double(int, int)>& value, int x, int y)
{
    double sum = 0;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            sum += value(x + dx, y + dy);
    return sum / 64;
}

// Plain rounding leaves each pixel up to half a level off, in rings as wide as a
// gradient takes to move one level; the dither keeps every block on the exact
// value.
TEST(SplashGlowTest, DitheredHaloAveragesToTheExactField)
{
    const SplashGlow::Field& field = SplashGlow::haloField(1);
    ASSERT_GT(field.width, 300);
    const QColor gold = BrandColor::music().color(ColorScheme::light);
    for (const double opacity : {0.4, 0.55, 0.7}) {
        const QImage image = SplashGlow::dithered(field, gold, opacity, 1);
        double worst = 0, total = 0;
        int blocks = 0;
        for (int y = 0; y + 8 <= field.height; y += 8) {
            for (int x = 0; x + 8 <= field.width; x += 8) {
                const double exact =
                    blockMean([&](int px, int py) { return field.at(px, py) * opacity * 255; }, x, y);
                const double shown =
                    blockMean([&](int px, int py) { return qAlpha(image.pixel(px, py)); }, x, y);
                worst = std::max(worst, std::abs(shown - exact));
                total += std::abs(shown - exact);
                ++blocks;
            }
        }
        // Rounding would be a quarter of a level off on average.
        EXPECT_LT(total / blocks, 0.06) << opacity;
        EXPECT_LT(worst, 0.3) << opacity;
        // The middle of the halo carries the falloff's inner opacity, softened by the blur.
        EXPECT_NEAR(field.at(field.width / 2, field.height / 2), 0.4, 0.03);
    }
}

TEST(SplashGlowTest, BackdropStepsByFractionsOfALevel)
{
    const QColor top = BrandColor::pageTop().color(ColorScheme::light);
    const QColor bottom = BrandColor::pageBottom().color(ColorScheme::light);
    const QColor glow = BrandColor::music().color(ColorScheme::light);
    const QImage image = SplashGlow::backdrop(QSize(800, 640), 1, top, bottom, glow);
    ASSERT_EQ(image.size(), QSize(800, 640));
    // Down the middle column and along the middle row, neighbouring blocks never
    // jump by a whole level, as rounded bands would.
    for (const bool down : {true, false}) {
        double previous = -1;
        for (int step = 0; step + 8 <= (down ? 640 : 800); step += 8) {
            const int x = down ? 396 : step, y = down ? step : 316;
            const double mean = blockMean([&](int px, int py) { return qGreen(image.pixel(px, py)); }, x, y);
            if (previous >= 0) {
                EXPECT_LT(std::abs(mean - previous), 0.75) << (down ? "column " : "row ") << step;
            }
            previous = mean;
        }
    }
}

// The logo's shadow follows the logo's own outline: a shape's coverage spread by
// the blur, none of it lost at the image's edges and none added.
TEST(SplashGlowTest, ShadowSpreadsTheShapeWithoutLosingIt)
{
    QImage shape(40, 20, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            shape.setPixelColor(x, y, Qt::black);
    }
    const QColor gold = BrandColor::music().color(ColorScheme::light);
    const QImage shadow = SplashGlow::shadow(shape, gold, 0.3, 24);
    // 24 points of blur reach three deviations of 12 on every side.
    ASSERT_EQ(shadow.size(), QSize(40 + 72, 20 + 72));
    double total = 0;
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x)
            total += qAlpha(shadow.pixel(x, y));
    }
    EXPECT_NEAR(total / 255, 20 * 20 * 0.3, 20 * 20 * 0.3 * 0.01);
    // Softened under the shape, darker over its filled half than its empty half.
    const auto alphaAt = [&](int x, int y) {
        return blockMean([&](int px, int py) { return qAlpha(shadow.pixel(px, py)); }, x - 4, y - 4);
    };
    EXPECT_LT(alphaAt(36 + 10, 36 + 10), 0.3 * 255);
    EXPECT_GT(alphaAt(36 + 10, 36 + 10), 2 * alphaAt(36 + 30, 36 + 10));
    EXPECT_LT(alphaAt(4, 4), 0.5);
}

TEST(SplashGlowTest, SplashRendersInBothAppearances)
{
    BrandAppearance::setAdaptive(true);
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        SplashView splash("ja");
        splash.resize(1000, 700);
        splash.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return splash.hasFadedIn(); }, test::patientMilliseconds));
        const QImage image = test::renderWidget(splash);
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
        image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/splash-%1.png")
                       .arg(QString::fromUtf8(BrandAppearance::rawValue(mode).data())));
        // The halo lights the page behind the logo.
        const QColor page = image.pixelColor(500, 5);
        const QColor nearHalo = image.pixelColor(500 - 110, image.height() / 2 - 60);
        EXPECT_FALSE(test::colorsClose(page, nearHalo, 4));
    }
    BrandAppearance::apply(BrandAppearance::Mode::dark);
}

} // namespace
} // namespace qv
