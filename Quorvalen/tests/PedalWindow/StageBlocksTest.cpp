/*
 * Builds the plug-in and stage blocks on their own, without engine or controller, and checks the
 * geometry they derive from a name, a scale and an optional slot height. The size hint covers the
 * whole slot, the block rectangle the part drawn in it, and the layout places tag, name and switch
 * inside that. Text depends on the installed fonts, so those tests check mostly relations and
 * limits instead of exact positions.
 */
#include "PedalWindow/ChainStageBlock.h"
#include "PedalWindow/PluginStageBlock.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace qv {
namespace {

TEST(StageBlocks, StandAtTheTopOfTheirSlot)
{
    // Without a height the block fills its own hint. With a height of 100 the hint takes that
    // height while the blocks are 80 and 60 tall, leaving 20 and 40 free below them. The widths
    // stay the same.
    const struct {
        double scale;
        std::optional<double> height;
        QSize plugin, amp;
        double pluginBlock, ampBlock;
    } cases[] = {
        {1, std::nullopt, {96, 105}, {60, 90}, 105, 90},
        {1, 100, {96, 100}, {60, 100}, 80, 60},
    };
    for (const auto& c : cases) {
        const PluginStageBlock plugin(QStringLiteral("Gate"), false, c.scale, c.height);
        const ChainStageBlock amp(QStringLiteral("AMP"), c.scale, c.height);
        EXPECT_EQ(plugin.sizeHint(), c.plugin);
        EXPECT_EQ(amp.sizeHint(), c.amp);
        EXPECT_EQ(plugin.blockRect(), QRectF(0, 0, 96, c.pluginBlock));
        EXPECT_EQ(amp.blockRect(), QRectF(0, 0, 60, c.ampBlock));
    }
}

TEST(StageBlocks, PlugInItemsStackEightApartInTheMiddleOfTheBlock)
{
    const struct {
        const char* name;
        double scale;
        std::optional<double> height;
    } cases[] = {
        {"Gate", 1, std::nullopt},
        {"Allpass delay line, cubic spline interpolation", 0.83, 220},
        {"AM pitchshifter", 0.5, std::nullopt},
    };
    for (const auto& c : cases) {
        const PluginStageBlock block(QString::fromUtf8(c.name), false, c.scale, c.height);
        const PluginStageLayout& layout = block.layout();
        const QRectF outline = block.blockRect();
        // Equal space above the tag and below the switch means the stack is centred.
        EXPECT_NEAR(layout.tag.top() - outline.top(), outline.bottom() - layout.switchArea.bottom(), 1e-9)
            << c.name;
        // The gap scales with the block: 8 at scale 1, 6.64 at 0.83 and 4 at 0.5.
        EXPECT_NEAR(layout.name.top() - layout.tag.bottom(), 8 * c.scale, 1e-9) << c.name;
        EXPECT_NEAR(layout.switchArea.top() - layout.name.bottom(), 8 * c.scale, 1e-9) << c.name;
        // The switch's click area keeps its 24 x 24 at every scale, centred under the name.
        EXPECT_EQ(layout.switchArea.size(), QSizeF(24, 24)) << c.name;
        EXPECT_DOUBLE_EQ(layout.switchArea.center().x(), outline.center().x()) << c.name;
        // The real button must lie where the layout says, rounded to whole pixels.
        EXPECT_EQ(block.powerSwitch()->geometry(), layout.switchArea.toRect()) << c.name;
    }
}

TEST(StageBlocks, APlugInNameShrinksBeforeItBreaksAWordOrTakesAFourthLine)
{
    // Full size is 12 at scale 1 and 9 at 0.5; 0.7 of it is the floor.
    const struct {
        const char* name;
        double scale;
        // Left empty where the exact line breaks are not checked.
        QStringList lines;
        bool shrinks;
    } cases[] = {
        {"Gate", 1, {"Gate"}, false},
        {"Allpass delay line, cubic spline interpolation", 1, {}, true},
        // "pitchshifter" alone is wider than 40 at 9: the name shrinks rather than break it.
        {"AM pitchshifter", 0.5, {"AM", "pitchshifter"}, true},
    };
    for (const auto& c : cases) {
        const PluginStageBlock block(QString::fromUtf8(c.name), false, c.scale, std::nullopt);
        const PluginStageLayout& layout = block.layout();
        const int full = c.scale == 1 ? 12 : 9;
        EXPECT_LE(layout.nameLines.size(), 3) << c.name;
        EXPECT_EQ(layout.nameFont.pixelSize() < full, c.shrinks) << c.name;
        // Rounded to whole pixels: 8.4 gives 8 for full size 12, and 6.3 gives 6 for 9.
        EXPECT_GE(layout.nameFont.pixelSize(), std::lround(0.7 * full)) << c.name;
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(layout.nameLines, c.lines) << c.name;
        }
        // Joining the lines with spaces must give back the name, which shows that no word was
        // broken or cut off.
        EXPECT_EQ(layout.nameLines.join(QLatin1Char(' ')), QString::fromUtf8(c.name)) << c.name;
        const QFontMetricsF metrics(layout.nameFont);
        for (const QString& line : layout.nameLines)
            EXPECT_LE(metrics.horizontalAdvance(line), layout.name.width() + 0.5) << c.name;
    }
}

TEST(StageBlocks, APlugInNameTooLongAtItsSmallestEndsItsThirdLineWithAnEllipsis)
{
    // Longer than the name above that still fits by shrinking, so here text has to be dropped.
    const PluginStageBlock block(
        QStringLiteral(
            "Allpass delay line, cubic spline interpolation, the long way round through every tap"),
        false, 1, std::nullopt);
    const PluginStageLayout& layout = block.layout();
    // The floor for scale 1: 0.7 * 12 = 8.4, rounded to 8.
    EXPECT_EQ(layout.nameFont.pixelSize(), 8);
    ASSERT_EQ(layout.nameLines.size(), 3);
    EXPECT_TRUE(layout.nameLines.back().endsWith(QChar(0x2026)));
    // The last line must fit with its ellipsis included.
    EXPECT_LE(QFontMetricsF(layout.nameFont).horizontalAdvance(layout.nameLines.back()),
              layout.name.width() + 0.5);
}

} // namespace
} // namespace qv
