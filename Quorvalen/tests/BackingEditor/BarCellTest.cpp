/*
 * Checks how one bar of a chord chart is divided, described and painted, using small charts parsed
 * from text. A BarCell holds a bar index and display state such as selection, playing and section
 * lighting, while the chart or bar is passed in with the call. Geometry, wording and fonts are
 * compared with expected values. The painting tests render a cell into a QImage and read pixels
 * back, mostly judging a colour by its distance from a brand colour. The repeat sign test also
 * switches the brand appearance, which is state shared beyond a single cell.
 */
#include "BackingWidgets/BarCell.h"

#include "Shell/Localization/Localizer.h"
#include "TestSupport/ChartFixtures.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Adds up the red, green and blue differences, so equal colours give 0 and black against white
// gives 765. Alpha is left out.
int barColourGap(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(BarCellTest, SlotsFollowTheEffectiveMeterAndMarksAreWrittenInOrder)
{
    // Only some bars get a meter of their own. Bar 2 has none and must take over the 3/4 of bar 1,
    // so it has three slots but writes no meter mark.
    ChordChart chart = test::chartOf("| C | D | E | F | G |");
    chart.bars[1].meter = Meter::threeFour;
    chart.bars[3].meter = Meter::sixEight;
    chart.bars[3].coda = true;
    chart.bars[3].toCoda = true;
    chart.bars[3].ending = 2;
    chart.bars[4].meter = Meter::sevenEight;
    chart.bars[4].hit = BarHit::fill;
    chart.bars[4].crashMark = true;
    // The section name in opens is handed to the cell, while beatCount and marks are what the cell
    // must answer. The order of marks matters, since the lists are compared whole.
    struct Case {
        std::int64_t index;
        std::optional<std::string> opens;
        std::int64_t beatCount;
        QStringList marks;
    };
    // Slots follow pulses, not the upper number of the meter: 6/8 gives 2, while 7/8 gives 7. Bar
    // 3 has both coda flags set and expects a single coda sign, after its ending and meter.
    // Indexes 5 and -1 lie just outside the five bars and must give 0 slots.
    const Case cases[] = {
        {0, "Verse", 4, {localized("backing.section.Verse").toUpper()}},
        {1, std::nullopt, 3, {QStringLiteral("3/4")}},
        {2, std::nullopt, 3, {}},
        {3, std::nullopt, 2, {QStringLiteral("2."), QStringLiteral("6/8"), QStringLiteral("𝄌")}},
        {4,
         std::nullopt,
         7,
         {QStringLiteral("7/8"), localized("backing.bar.marker.break"), localized("backing.bar.crash")}},
        {5, std::nullopt, 0, {}},
        {-1, std::nullopt, 0, {}},
    };
    for (const auto& c : cases) {
        BarCell cell;
        cell.index = c.index;
        cell.opensSection = c.opens;
        EXPECT_EQ(BarCell::slotCount(chart, c.index), c.beatCount) << c.index;
        // The two outside indexes have no bar to pass to marks, so they are checked for their slot
        // count alone.
        if (c.index >= 0 && c.index < 5) {
            EXPECT_EQ(cell.marks(chart.bars[static_cast<std::size_t>(c.index)]), c.marks) << c.index;
        }
    }
}

TEST(BarCellTest, SlotsSpeakTheirChordOrWhetherTheChordGoesOn)
{
    ChordChart chart = test::chartOf("| C . G . | % |");
    // The repeat end and the playing flag give bar 1 two details to speak, which must follow the
    // chord's own words on slot 0, in this order and parted by commas.
    chart.bars[1].repeatEnd = 2;
    BarCell cell;
    cell.index = 1;
    cell.playing = true;
    EXPECT_EQ(cell.slotValue(chart, 0), localized("backing.a11y.slot.same") + ", "
                                            + localized("backing.a11y.bar.repeatEnd") + ", "
                                            + localized("backing.a11y.bar.playing"));
    EXPECT_EQ(cell.slotValue(chart, 2), localized("backing.a11y.slot.empty"))
        << "bar details only on the first beat";
    // Slot 2 of bar 0 is where G is written, so it must speak something other than the empty text.
    cell.index = 0;
    cell.playing = false;
    EXPECT_FALSE(cell.slotValue(chart, 2).isEmpty());
    EXPECT_NE(cell.slotValue(chart, 2), localized("backing.a11y.slot.empty"));
    // Both arguments count from 0 and are spoken from 1, so (0, 2) is read as 1 and 3.
    EXPECT_EQ(BarCell::slotLabel(0, 2),
              localizedFormat("backing.grid.slot", {std::int64_t{1}, std::int64_t{3}}));
}

TEST(BarCellTest, ChordsAreSetInASerifFaceSizedByTheCellHeight)
{
    // The heights 40 and 41 stand on either side of the step from 13 to 16 pixels. Only the first
    // entry spells out std::pair; the braced ones after it take the type deduced from it.
    for (const auto& [height, size] : {std::pair{26.0, 13}, {40.0, 13}, {41.0, 16}, {52.0, 16}}) {
        const QFont font = BarCell::chordFont(height);
        EXPECT_EQ(font.pixelSize(), size) << height;
        EXPECT_EQ(font.weight(), qtWeight(BrandWeight::semibold)) << height;
        // The face the system resolves is a serif one, not the interface's sans.
        EXPECT_NE(QFontInfo(font).family(), QString::fromLatin1(BrandType::family)) << height;
    }
}

TEST(BarCellTest, BeatsAreFoundBetweenTheBarlines)
{
    // With four beats in 200 points, x = 12 is already in the first beat and x = 190 still in the
    // last, while 3 and 198 fall in the edge columns that belong to no beat.
    const QRectF cell(0, 0, 200, 52);
    EXPECT_EQ(BarCell::beatAt(cell, 4, {3, 26}), std::nullopt) << "the leading repeat column";
    EXPECT_EQ(BarCell::beatAt(cell, 4, {12, 26}), 0);
    EXPECT_EQ(BarCell::beatAt(cell, 4, {190, 26}), 3);
    EXPECT_EQ(BarCell::beatAt(cell, 4, {198, 26}), std::nullopt);
    // Neighbouring slots don't touch, so a point on the divider lies in neither rectangle. The
    // tolerance absorbs floating point rounding.
    const QRectF second = BarCell::slotRect(cell, 4, 1);
    EXPECT_NEAR(second.left() - BarCell::slotRect(cell, 4, 0).right(), 1, 1e-9)
        << "a 1 pt divider between beats";
}

TEST(BarCellTest, TheBackgroundTellsSelectionPlayingAndDimmedSections)
{
    QWidget host;
    const ChordChart chart = test::chartOf("| C | D |");
    // Each call paints onto a fresh black image, so pixels the cell leaves alone stay black and no
    // state carries over from one drawing to the next.
    const auto draw = [&](const BarCell& cell) {
        QImage image(200, 52, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        cell.paint(painter, &host, chart, QRectF(0, 0, 200, 52));
        return image;
    };
    // One pixel is compared in every drawing: the middle of the third slot, low in the cell. The D
    // of this bar is written on the first slot, so the pixel shows background rather than chord
    // ink.
    const QRectF slot = BarCell::slotRect(QRectF(0, 0, 200, 52), 4, 2);
    const QPoint inSlot(static_cast<int>(slot.center().x()), 44);

    // The other cells derive from this one, so a difference in the pixel comes from the fields
    // changed in the copy.
    BarCell plain;
    plain.index = 1;
    const QColor idle = draw(plain).pixelColor(inSlot);

    // The test asks only that selection brings the pixel nearer to the accent than it was when
    // idle, which leaves room for a translucent tint.
    BarCell selected = plain;
    selected.selectedBar = 1;
    selected.selectedBeat = 2;
    const QColor accent = BrandColor::accent().color(&host);
    const QColor chosen = draw(selected).pixelColor(inSlot);
    EXPECT_LT(barColourGap(chosen, accent), barColourGap(idle, accent))
        << "the selected beat takes the accent";

    BarCell playing = plain;
    playing.playing = true;
    playing.sectionLit = true;
    const QColor music = BrandColor::music().color(&host);
    EXPECT_LT(barColourGap(draw(playing).pixelColor(inSlot), music), 150)
        << "the bar playing is lit in the music colour";

    // sectionLit has three states: unset, true and false. Only false dims the bar, and over the
    // black image a dimmed bar shows as a lower sum of channels than the unset one.
    BarCell unlit = playing;
    unlit.sectionLit.reset();
    BarCell dimmed = playing;
    dimmed.sectionLit = false;
    const QColor shown = draw(unlit).pixelColor(inSlot);
    const QColor faint = draw(dimmed).pixelColor(inSlot);
    EXPECT_LT(faint.red() + faint.green() + faint.blue(), shown.red() + shown.green() + shown.blue())
        << "a bar of another section is dimmed";

    // The chart has bars 0 and 1, so index 2 is the first one past the end.
    BarCell outside = plain;
    outside.index = 2;
    EXPECT_EQ(draw(outside).pixelColor(inSlot), QColor(Qt::black)) << "a bar outside the chart draws nothing";
}

// Both repeat signs read whole on either page: their lines are solid ink (the thick one two
// pixels wide, the thin one one), never a pale band of half-covered pixels, and each dot has
// ink of its own beside the thin line. The cell stands on fractional pixels, as the editor's
// bars do.
TEST(BarCellTest, RepeatSignsAreDrawnInSolidInkOnBothPages)
{
    QWidget host;
    ChordChart chart = test::chartOf("| C | D |");
    chart.bars[1].repeatStart = true;
    chart.bars[1].repeatEnd = 2;
    // The bounds run from 10.4 to 194.1, so neither edge meets a pixel boundary. Lines drawn there
    // without snapping would spread over partly covered columns and fail the counts below.
    const QRectF bounds(10.4, 0, 183.7, 52);
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        // The mode is applied before the page and ink colours are read, so that the colours
        // compared belong to the mode being painted.
        BrandAppearance::apply(mode);
        const QColor page = BrandColor::editor().color(&host);
        const QColor ink = BrandColor::music().color(&host);
        QImage image(210, 52, QImage::Format_ARGB32_Premultiplied);
        image.fill(page);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter painter(&image);
            BarCell cell;
            cell.index = 1;
            cell.paint(painter, &host, chart, bounds);
        }
        // Per pixel column of a sign: how many of its pixels are solid ink.
        const auto solidColumns = [&](double from, double to) {
            std::vector<int> counts;
            // The range is widened to whole pixels: 9.4 to 12.6 would visit columns 9, 10, 11 and
            // 12.
            for (int x = static_cast<int>(std::floor(from)); x < static_cast<int>(std::ceil(to)); ++x) {
                int solid = 0;
                for (int y = 0; y < image.height(); ++y)
                    solid += barColourGap(image.pixelColor(x, y), ink) < 60 ? 1 : 0;
                counts.push_back(solid);
            }
            return counts;
        };
        // The signs stand inside the padding at either end. Each search window is one repeat
        // column wide plus a pixel on both sides, which catches ink that snapping has shifted.
        const double opening = bounds.left() + BarCell::padding;
        const double closing = bounds.right() - BarCell::padding;
        for (const auto& [name, counts] :
             {std::pair{"start", solidColumns(opening - 1, opening + BarCell::repeatColumn + 1)},
              std::pair{"end", solidColumns(closing - BarCell::repeatColumn - 1, closing + 1)}}) {
            // Of the 52 pixels in a column, 30 or more solid ones make a line and 2 to 29 make
            // part of a dot. A half-covered line column misses the ink threshold and so lowers the
            // line count.
            const auto lines = std::ranges::count_if(counts, [](int solid) { return solid >= 30; });
            const auto dots =
                std::ranges::count_if(counts, [](int solid) { return solid >= 2 && solid < 30; });
            EXPECT_EQ(lines, 3) << name << (mode == BrandAppearance::Mode::light ? " light" : " dark")
                                << ": the thick line's two columns and the thin line's one";
            EXPECT_GE(dots, 1) << name << (mode == BrandAppearance::Mode::light ? " light" : " dark");
        }
    }
    // The appearance outlives this test, so the light and dark loop is followed by an explicit
    // choice of dark for whatever runs next.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
}

} // namespace
} // namespace qv
