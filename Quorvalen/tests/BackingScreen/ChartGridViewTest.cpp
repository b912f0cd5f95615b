/*
 * Renders a live chart grid widget and checks its chips, edit button, bar cells, hover state and
 * help against the geometry the widget itself reports. Each grid test builds its inputs from
 * parsed chart text, hands them to the fixture's show step, and then reads rectangles, grabs
 * pixels or sends synthetic mouse, leave and tooltip events. Showing comes first, because the
 * rectangles depend on both the inputs and the width. The quick help is a shared object that
 * outlives the fixture, so the test that switches its panel on switches it off again. A last test
 * covers section names without any widget.
 */
#include "BackingScreen/BackingChartGridView.h"
#include "BackingWidgets/BarCell.h"
#include "BackingWidgets/SectionLook.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Eight sections played in a form of twelve passages, the last naming no section: more chips
// than one line beside the title holds at 600 points.
ChartGridInputs twelvePassages()
{
    ChartGridInputs inputs;
    // parseChartText returns a variant; std::get throws if it does not hold a chart, so a mistyped
    // literal fails the test at once.
    auto chart = std::get<ChordChart>(parseChartText(
        "[Intro] C | [Verse] F | [Chorus] G | [Bridge] Am | [Solo] Dm | [Outro] E | [Tag] A | [Coda] B |",
        "Song", Meter::fourFour));
    chart.form = std::vector<std::string>{"Intro", "Verse",  "Chorus", "Verse", "Chorus", "Bridge",
                                          "Solo",  "Chorus", "Outro",  "Tag",   "Coda",   "Missing"};
    inputs.chart = chart;
    // Played bars follow the form, one bar for each passage: Intro is bar 0, Verse bar 1, Chorus
    // bar 2, Verse bar 1 again. "Missing" matches no bar, so twelve passages give eleven entries.
    inputs.order = {0, 1, 2, 1, 2, 3, 4, 2, 5, 6, 7};
    return inputs;
}

class ChartGridViewTest : public ::testing::Test {
protected:
    // The inputs go in before heightForWidth, since the height comes from the chart's chips and
    // bars. Processing events delivers the pending show and resize, so the geometry is settled
    // when the test reads it.
    void show(const ChartGridInputs& inputs, int width)
    {
        grid.setInputs(inputs);
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        QApplication::processEvents();
    }

    // Google Test builds a new fixture for each test, so hover state and inputs do not carry over
    // from one to the next.
    BackingChartGridView grid;
};

TEST_F(ChartGridViewTest, ChipsThatDoNotFitWrapOntoNewLinesAndTheBarsStartBelowThem)
{
    show(twelvePassages(), 600);
    const auto& passages = grid.layout().passages;
    ASSERT_EQ(passages.size(), 12u);
    const QRectF edit = grid.editButtonRect();
    // Follows the lowest chip edge over all wrapped lines, which the first bar must clear by 12
    // points.
    double lowest = 0;
    for (std::size_t at = 0; at < passages.size(); ++at) {
        const QRectF chip = grid.chipRect(at);
        EXPECT_FALSE(chip.isEmpty()) << at;
        EXPECT_LE(chip.right(), edit.left() - 8) << "chip " << at << " runs into the edit button";
        EXPECT_GE(chip.left(), 0) << at;
        EXPECT_EQ(chip.height(), 22) << at;
        if (at > 0) {
            EXPECT_FALSE(chip.intersects(grid.chipRect(at - 1))) << at;
        }
        lowest = std::max(lowest, chip.bottom());
    }
    EXPECT_GT(grid.chipRect(11).top(), grid.chipRect(0).top()) << "the last chips wrap below the first";
    EXPECT_GE(grid.cellRect(0).top(), lowest + 12) << "the bars start below every chip";
    // The asked height ends 2 points under the last cell and is rounded up, so a fractional cell
    // edge is not cut off.
    EXPECT_EQ(grid.heightForWidth(600),
              static_cast<int>(std::ceil(grid.cellRect(grid.layout().items.size() - 1).bottom() + 2)));
    EXPECT_EQ(grid.chipLabel(1), SectionLook::name(std::string("Verse")));

    show(ChartGridInputs{}, 600);
    EXPECT_TRUE(grid.layout().items.empty());
    EXPECT_GT(grid.editButtonRect().width(), 0) << "an empty chart still shows the edit button";
}

TEST_F(ChartGridViewTest, EachBarCarriesItsSectionStripeAndOnlyLabelledBarsATint)
{
    ChartGridInputs inputs;
    // The first label stands on the third bar, so bars 0 and 1 belong to no section while bars 2
    // and 3 do.
    inputs.chart = std::get<ChordChart>(parseChartText("C | F | [Verse] G | Am |", "Song", Meter::fourFour));
    inputs.order = {0, 1, 2, 3};
    show(inputs, 760);
    ASSERT_EQ(grid.layout().items.size(), 4u);
    ASSERT_FALSE(grid.layout().items[0].label.has_value());
    ASSERT_TRUE(grid.layout().items[2].label.has_value());
    EXPECT_FALSE(grid.cellFor(0).sectionTint.has_value()) << "a bar without a section gets no tint";
    EXPECT_TRUE(grid.cellFor(2).sectionTint.has_value());

    const QImage shot = grid.grab().toImage();
    // One bar without a section and one with: both must show a stripe, although only the second
    // has a tint.
    for (std::size_t item : {std::size_t{0}, std::size_t{2}}) {
        const QRectF cell = grid.cellRect(item);
        const QColor stripe = SectionLook::color(grid.layout().items[item].label, &grid);
        // Widget points are used directly as image pixels, which relies on a grab with one pixel
        // per point. One point above the bottom edge falls in the stripe, four points above it
        // falls in the cell.
        const QColor drawn =
            shot.pixelColor(QPoint(static_cast<int>(cell.center().x()), static_cast<int>(cell.bottom() - 1)));
        const QColor above =
            shot.pixelColor(QPoint(static_cast<int>(cell.center().x()), static_cast<int>(cell.bottom() - 4)));
        // At 0.8 over the cell, the stripe stands within a fifth of its colour.
        const auto near = [](const QColor& a, const QColor& b, int tolerance) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
                   && std::abs(a.blue() - b.blue()) <= tolerance;
        };
        // The remaining fifth of the cell can shift a channel by at most 0.2 * 255 = 51; 52 leaves
        // one step for rounding.
        EXPECT_TRUE(near(drawn, stripe, 52))
            << item << ": " << drawn.name().toStdString() << " for " << stripe.name().toStdString();
        EXPECT_FALSE(near(above, drawn, 4)) << item << ": the stripe is 2 points high";
        // Two points in from the left is inside the 4 point margin, so the cell's own colour shows
        // there.
        const QColor inset =
            shot.pixelColor(QPoint(static_cast<int>(cell.left() + 2), static_cast<int>(cell.bottom() - 1)));
        EXPECT_FALSE(near(inset, drawn, 4)) << item << ": the stripe stands 4 points in";
    }
}

// The beat under the pointer is lit faintly, as the editor's are, and only while it is there.
TEST_F(ChartGridViewTest, TheBeatUnderThePointerIsLit)
{
    ChartGridInputs inputs;
    inputs.chart = std::get<ChordChart>(parseChartText("C | F |", "Song", Meter::fourFour));
    inputs.order = {0, 1};
    show(inputs, 760);
    // Beat 2 of four in the second bar, the same index that the hovered value must report below.
    const QRectF slot = BarCell::slotRect(grid.cellRect(1), 4, 2);
    // A corner of the slot: away from the dot drawn in its middle.
    const QPoint corner(static_cast<int>(slot.left() + 4), static_cast<int>(slot.bottom() - 4));
    // Taken before any pointer event, as the unlit colour for both later comparisons.
    const QColor before = grid.grab().toImage().pixelColor(corner);
    const auto moveTo = [&](QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, grid.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so the hover state can be read on the next line without
        // running the event loop.
        QApplication::sendEvent(&grid, &move);
    };
    moveTo(slot.center());
    EXPECT_EQ(grid.cellFor(1).hovered, std::optional<std::int64_t>(2));
    EXPECT_FALSE(grid.cellFor(0).hovered.has_value());
    EXPECT_NE(grid.grab().toImage().pixelColor(corner), before) << "the hovered beat is tinted";
    // 200 points under the middle of the first bar is past the single row of bars.
    moveTo(grid.cellRect(0).center() + QPointF(0, 200));
    EXPECT_FALSE(grid.cellFor(1).hovered.has_value()) << "off the bars, nothing is lit";
    QEvent leave(QEvent::Leave);
    // The beat is lit again first, so that the leave event has a hover to clear.
    moveTo(slot.center());
    QApplication::sendEvent(&grid, &leave);
    EXPECT_FALSE(grid.cellFor(1).hovered.has_value());
    EXPECT_EQ(grid.grab().toImage().pixelColor(corner), before);
}

TEST_F(ChartGridViewTest, TheChipsTheEditButtonAndTheBarsReportTheirQuickHelpAndTheButtonItsTooltip)
{
    show(twelvePassages(), 900);
    // The panel is on before the first hover, because the test reads the topic the quick help
    // shows.
    QuickHelp::shared().setPanelShown(true);
    const auto hover = [this](QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, grid.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        return QuickHelp::shared().shownTopic();
    };
    EXPECT_EQ(hover(grid.chipRect(3).center()), "guide.backing.grid.sections");
    EXPECT_EQ(hover(grid.editButtonRect().center()), "guide.backing.grid.edit");
    EXPECT_EQ(hover(grid.cellRect(4).center()), "guide.backing.grid.click");
    EXPECT_EQ(hover(grid.chipRect(0).center()), "guide.backing.grid.sections")
        << "leaving the bars for the chips tells the quick help";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&grid, &leave);
    // Another topic is entered and left after the grid was left. Had the grid kept a hover of its
    // own, its topic could take over again here.
    QuickHelp::shared().hoverChanged(true, QStringLiteral("guide.other"));
    QuickHelp::shared().hoverChanged(false, QStringLiteral("guide.other"));
    EXPECT_EQ(QuickHelp::shared().shownTopic(), "guide.other") << "nothing of the grid stays hovered";
    // The shared quick help would otherwise stay switched on for later tests in the same process.
    QuickHelp::shared().setPanelShown(false);

    const QPoint overEdit = grid.editButtonRect().center().toPoint();
    QHelpEvent help(QEvent::ToolTip, overEdit, grid.mapToGlobal(overEdit));
    QApplication::sendEvent(&grid, &help);
    EXPECT_EQ(QToolTip::text(), localized("backing.grid.edit.help"));
    // Rules out a lookup that merely gives back its key, in which case the comparison above would
    // hold without any real text.
    EXPECT_FALSE(localized("backing.grid.edit.help").startsWith("backing."));
}

// A section's shown name: its translated base word, then whatever the name has after that
// word, so a number keeps its place; spaces before the name are not part of the word.
TEST(SectionLookTest, ANameShowsItsTranslatedBaseAndWhatFollowsIt)
{
    // Expected texts are built from the localizer, so the cases hold in whichever language is
    // loaded.
    const QString verse = localized("backing.section.Verse");
    const QString chorus = localized("backing.section.Chorus");
    const std::pair<const char*, QString> cases[] = {
        {"Verse", verse},
        {"Verse 2", verse + " 2"},
        {"Chorus 3 ", chorus + " 3 "},
        {"  Verse 2", verse + " 2"},
        {"Verse  12", verse + "  12"},
        {"Pre-chorus", "Pre-chorus"},
        {"Verse 2b", "Verse 2b"},
    };
    // "Verse 2b" and "Pre-chorus" come back untouched: the first has more than a number after its
    // word, the second does not start with a known one. Inner and trailing spaces survive, as in
    // "Verse  12".
    for (const auto& [label, shown] : cases)
        EXPECT_EQ(SectionLook::name(std::string(label)), shown) << label;
    EXPECT_EQ(SectionLook::name(std::nullopt), localized("backing.section.none"));
}

} // namespace
} // namespace qv
