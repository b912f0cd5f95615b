#include "Metronome/BeatLED.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv {
namespace {

// The lamp's own painting, on a transparent ground.
QImage lampPainting(BeatLED& lamp)
{
    QImage image(lamp.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    lamp.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Compared as painted over black: a faint colour keeps only a few steps per channel.
bool lampColourNear(const QColor& actual, const QColor& expected)
{
    const auto close = [](int a, int alphaA, int b, int alphaB) {
        return std::abs(a * alphaA - b * alphaB) <= 3 * 255;
    };
    return close(actual.red(), actual.alpha(), expected.red(), expected.alpha())
           && close(actual.green(), actual.alpha(), expected.green(), expected.alpha())
           && close(actual.blue(), actual.alpha(), expected.blue(), expected.alpha())
           && std::abs(actual.alpha() - expected.alpha()) <= 3;
}

TEST(BeatLEDTest, LightsItsGroupWhileRunningInTheGroupsColourAndSwellsInsideItsSquare)
{
    BrandMotion::setAnimationsEnabled(false);
    struct Case {
        int beat;
        int currentBeat;
        bool running;
        bool lit;
    };
    const Case cases[] = {
        {0, 0, true, true},   // the bar's first group: accent
        {1, 1, true, true},   // any other group: music
        {2, 1, true, false},  // another group is current
        {0, 0, false, false}, // stopped: dark whatever the current group
        {3, 3, false, false},
    };
    for (const Case& each : cases) {
        BeatLED lamp(each.beat);
        lamp.setState(each.currentBeat, each.running);
        EXPECT_EQ(lamp.isLit(), each.lit) << each.beat << " " << each.currentBeat;
        EXPECT_EQ(lamp.size(), QSize(14, 14));
        const QImage image = lampPainting(lamp);
        const QColor expected = !each.lit        ? BrandColor::text().color(&lamp, 0.15)
                                : each.beat == 0 ? BrandColor::accent().color(&lamp)
                                                 : BrandColor::music().color(&lamp);
        EXPECT_TRUE(lampColourNear(image.pixelColor(7, 7), expected))
            << each.beat << ": " << image.pixelColor(7, 7).name(QColor::HexArgb).toStdString() << " for "
            << expected.name(QColor::HexArgb).toStdString();
        // The 9-point circle ends half-way through the pixel 4.5 points out; lit, at 10.35 points
        // it covers that pixel whole and still leaves the square's edge clear.
        const int edgeAlpha = image.pixelColor(11, 7).alpha();
        if (each.lit) {
            EXPECT_EQ(edgeAlpha, 255) << each.beat;
        } else {
            EXPECT_LT(edgeAlpha, expected.alpha()) << each.beat;
        }
        EXPECT_EQ(image.pixelColor(13, 7).alpha(), 0) << each.beat;
        EXPECT_EQ(image.pixelColor(7, 0).alpha(), 0) << each.beat;
    }
    BrandMotion::setAnimationsEnabled(true);
}

} // namespace
} // namespace qv
