#include "Tuner/TunerInstruments.h"
#include "Tuner/TunerPalette.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr int width = 320;
constexpr int height = 130;

QImage render(const std::function<void(QPainter&)>& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The colour along the needle's direction for `cents`, half-way out.
QColor alongNeedle(const QImage& image, double cents)
{
    const double radius = std::min(0.92 * height, 0.46 * width);
    const double angle = (cents / 50 * 55 - 90) * std::numbers::pi / 180;
    const double r = 0.5 * radius;
    return image.pixelColor(static_cast<int>(std::lround(0.5 * width + r * std::cos(angle))),
                            static_cast<int>(std::lround(0.98 * height + r * std::sin(angle))));
}

bool isGreen(const QColor& c)
{
    return c.green() > 150 && c.red() < 0.7 * c.green();
}

bool isAmber(const QColor& c)
{
    return c.red() > 200 && c.green() > 140 && c.green() < 200 && c.blue() < 100;
}

TEST(TunerInstrumentsTest, TheNeedlePointsAtTheDeviationGreenWithinFiveCents)
{
    const auto needle = [](std::optional<double> cents) {
        return render([&](QPainter& p) { TunerInstruments::drawNeedle(p, QSizeF(width, height), cents); });
    };
    EXPECT_TRUE(isGreen(alongNeedle(needle(0.0), 0)));
    EXPECT_TRUE(isGreen(alongNeedle(needle(-5.0), -5)));
    EXPECT_TRUE(isAmber(alongNeedle(needle(6.0), 6)));
    EXPECT_TRUE(isAmber(alongNeedle(needle(50.0), 50)));
    // Beyond the scale the needle rests on the end tick.
    EXPECT_TRUE(isAmber(alongNeedle(needle(80.0), 50)));
    // No reading: scale and hub only.
    const auto idle = needle(std::nullopt);
    EXPECT_EQ(alongNeedle(idle, 0), QColor(Qt::black));
    EXPECT_TRUE(
        isGreen(idle.pixelColor(width / 2 + 6, static_cast<int>(0.98 * height - 0.9 * 119.6)))); // the band
}

TEST(TunerInstrumentsTest, TheStrobeMovesWithTheDeviationAndStandsStillWithinOneCent)
{
    const auto strobe = [](std::optional<double> cents, double seconds) {
        return render(
            [&](QPainter& p) { TunerInstruments::drawStrobe(p, QSizeF(width, height), cents, seconds); });
    };
    // The first row (period 32, bars 16 wide) at its middle line: where its first bar ends.
    const auto firstEdge = [](const QImage& image) {
        const int y = 4 + (height / 3 - 8) / 2;
        const QColor ground = image.pixelColor(0, y);
        for (int x = 1; x < width; ++x)
            if (image.pixelColor(x, y) != ground)
                return x;
        return -1;
    };
    // ±2 cents: 12 points a second to the right or left; half a second moves the first row
    // by 6 points and the third row, three times as fast, by 18.
    const auto shiftedBy = [](const QImage& later, const QImage& earlier, int row, int shift) {
        const int y = (row - 1) * height / 3 + 4 + (height / 3 - 8) / 2;
        for (int x = 40; x < width - 40; ++x)
            if (later.pixelColor(x + shift, y) != earlier.pixelColor(x, y))
                return false;
        return true;
    };
    EXPECT_TRUE(shiftedBy(strobe(2.0, 1000.5), strobe(2.0, 1000.0), 1, 6));
    EXPECT_TRUE(shiftedBy(strobe(2.0, 1000.5), strobe(2.0, 1000.0), 3, 18));
    EXPECT_TRUE(shiftedBy(strobe(-2.0, 1000.5), strobe(-2.0, 1000.0), 1, -6));
    EXPECT_EQ(firstEdge(strobe(1.0, 1000.0)), firstEdge(strobe(1.0, 1003.3)));
    EXPECT_TRUE(isGreen(strobe(3.0, 0).pixelColor(2, 10)));
    EXPECT_TRUE(isAmber(strobe(6.0, 0).pixelColor(2, 10)));
    // No reading: faint amber bars, still.
    const auto idle = strobe(std::nullopt, 12.0);
    EXPECT_LT(idle.pixelColor(2, 10).red(), 60);
    EXPECT_GT(idle.pixelColor(2, 10).red(), 20);

    // The screen's instrument redraws every frame only as a strobe with a reading.
    TunerInstrument instrument;
    instrument.setCents(2.0);
    EXPECT_FALSE(instrument.isAnimating());
    instrument.setStrobe(true);
    EXPECT_TRUE(instrument.isAnimating());
    instrument.setCents(std::nullopt);
    EXPECT_FALSE(instrument.isAnimating());
}

} // namespace
} // namespace qv
