/*
 * Checks the arithmetic that places rows, wrapped lines and floating panels. Functions that only
 * compute, such as breakLines, place, origin and fittedSize, are compared with worked numbers. The
 * layouts and PanelSizing are then run on real widgets, where the size and position of the widgets
 * themselves are read back. Some of those checks depend on a widget being shown or on queued
 * events being handled first, so the order of their steps matters.
 */
#include "ScorePickers/PanelSizing.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/WrappingRow.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace qv {
namespace {

// Sizes of one height, 10 by default: a single line is then 10 high, and two lines with a gap of 6
// are 26, the heights that recur in the tables below.
std::vector<QSizeF> widths(std::initializer_list<double> list, double height = 10)
{
    std::vector<QSizeF> sizes;
    for (double width : list)
        sizes.emplace_back(width, height);
    return sizes;
}

// A caption and a larger music text beside it share their baseline, as a row aligned on the first
// text baseline asks; centring each in the row would leave the smaller one standing higher.
TEST(FirstBaselineRowTest, TextsOfDifferentSizesStandOnOneBaseline)
{
    QWidget row;
    auto* layout = new FirstBaselineRow(&row, 8);
    auto* caption = new QLabel(QStringLiteral("FORMULA"));
    QFont small = caption->font();
    // A fixed pixel size keeps the caption clearly smaller than the music text, whatever the
    // default font is.
    small.setPixelSize(10);
    caption->setFont(small);
    auto* value =
        new BrandMusicLabel(QStringLiteral("1 ♭3 4 5 ♭7"), BrandType::sectionTitle(), BrandColor::music());
    // Each child comes with a function that tells where its baseline lies inside a given size; the
    // row needs both to shift the children onto one line.
    layout->addWidget(caption, FirstBaselineRow::centredTextBaseline);
    layout->addWidget(value, FirstBaselineRow::musicTextBaseline);
    // Lays the row out at a size and returns both baselines in the row's coordinates: a child's
    // top plus the baseline's distance from that top.
    const auto baselines = [&](QSize size) {
        layout->setGeometry(QRect(QPoint(), size));
        return std::pair(caption->y() + FirstBaselineRow::centredTextBaseline(*caption, caption->size()),
                         value->y() + value->firstBaseline(value->size()));
    };
    const QSize hint = layout->sizeHint();
    const auto [captionBaseline, valueBaseline] = baselines(hint);
    // Widgets stand on whole pixels, so rounding can part the two baselines by up to half a pixel.
    EXPECT_NEAR(captionBaseline, valueBaseline, 0.51);
    EXPECT_GT(caption->y(), value->y()) << "the smaller text is lowered";
    EXPECT_EQ(value->x(), caption->x() + caption->width() + 8);
    EXPECT_GE(hint.height(), value->height());

    // Narrower than its hint, the row gives its last text what is left, and it still stands on the line.
    const auto [narrowCaption, narrowValue] =
        baselines({caption->sizeHint().width() + 8 + 30, hint.height()});
    // The row was given the caption's width, the gap of 8 and 30 more, so exactly 30 is left for
    // the value.
    EXPECT_EQ(value->width(), 30);
    EXPECT_NEAR(narrowCaption, narrowValue, 0.51);
}

TEST(WrappingRowTest, LinesBreakWhenTheNextChildWouldPassTheWidth)
{
    using Lines = std::vector<std::vector<std::size_t>>;
    struct Case {
        const char* name;
        std::vector<QSizeF> sizes;
        std::optional<double> width;
        Lines lines;
        QSizeF size;
    };
    // With gaps of 6, two children of 40 take 86, and a third would need 132, more than 100, so it
    // starts a second line: 10 + 6 + 10 = 26 high. Filling the width exactly is allowed: 47 + 6 +
    // 47 = 100 stays on one line.
    for (const Case& c : {
             Case{"three of 40 in 100", widths({40, 40, 40}), 100, {{0, 1}, {2}}, {86, 26}},
             Case{"exactly full does not wrap", widths({47, 47}), 100, {{0, 1}}, {100, 10}},
             Case{"no width, one line", widths({40, 40, 40}), std::nullopt, {{0, 1, 2}}, {132, 10}},
             Case{"too wide alone", widths({150, 20}), 100, {{0}, {1}}, {150, 26}},
             Case{"nothing", {}, 100, {}, {0, 0}},
             Case{"a hidden child takes no room", {{40, 10}, QSizeF(), {47, 10}}, 100, {{0, 2}}, {93, 10}},
         }) {
        // A child wider than the limit gets a line to itself and is not shrunk, so the result can
        // be wider than asked: 150 for 100. A default QSizeF stands for a hidden child, which
        // costs neither width nor a gap: 40 + 6 + 47 = 93.
        const auto result = WrappingRow::breakLines(c.sizes, c.width, 6, 6);
        EXPECT_EQ(result.lines, c.lines) << c.name;
        EXPECT_EQ(result.size, c.size) << c.name;
    }
    // Lines of 20 and 30 with 6 between them: 56 high.
    const std::vector<QSizeF> tall{{50, 20}, {60, 30}};
    EXPECT_EQ(WrappingRow::breakLines(tall, 100, 6, 6).size.height(), 56);
}

TEST(WrappingRowTest, ChildrenAreCentredInTheirLine)
{
    const std::vector<QSizeF> sizes{{30, 10}, {30, 20}, {80, 8}};
    // The first line is 20 high, so the child of 10 is lowered by 5, from 7 to 12. The third would
    // reach 152 and wraps, to 7 + 20 + 6 = 33. Centring is vertical only: each line starts at the
    // left edge, x 5.
    const auto frames = WrappingRow::place(sizes, QRectF(5, 7, 100, 200), 6, 6);
    EXPECT_EQ(frames[0], QRectF(5, 12, 30, 10));
    EXPECT_EQ(frames[1], QRectF(41, 7, 30, 20));
    EXPECT_EQ(frames[2], QRectF(5, 33, 80, 8));
    // The hidden child keeps its place in the result, as an empty rectangle, so indices still
    // match the input. The next child follows after one gap, at 30 + 6 = 36.
    const auto hidden = WrappingRow::place({{30, 10}, QSizeF(), {30, 10}}, QRectF(0, 0, 100, 50), 6, 6);
    EXPECT_EQ(hidden[1], QRectF());
    EXPECT_EQ(hidden[2], QRectF(36, 0, 30, 10));
}

TEST(WrappingRowTest, WidgetsFlowInTheOfferedWidth)
{
    QWidget holder;
    auto* row = new WrappingRow(6, 6, &holder);
    std::vector<QWidget*> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = new QWidget(&holder);
        child->setFixedSize(40, 10);
        row->addWidget(child);
        children.push_back(child);
    }
    EXPECT_EQ(row->heightForWidth(100), 26);
    holder.resize(100, 40);
    row->setGeometry(QRect(0, 0, 100, 40));
    // The second child starts after one child and one gap, at 46; the third wraps to y 10 + 6 =
    // 16.
    EXPECT_EQ(children[1]->geometry(), QRect(46, 0, 40, 10));
    EXPECT_EQ(children[2]->geometry(), QRect(0, 16, 40, 10));

    // On screen, a child added now is shown only on the next turn of the event loop: a row
    // fitted in the meantime makes room for it all the same; one hidden on purpose takes none.
    holder.show();
    children[0]->hide();
    // The two children left need 86 and fit on one line.
    EXPECT_EQ(row->heightForWidth(100), 10);
    auto* late = new QWidget(&holder);
    late->setFixedSize(40, 10);
    row->addWidget(late);
    // Three children count again, so the row is back to two lines although the new one is not yet
    // visible.
    EXPECT_EQ(row->heightForWidth(100), 26);
    QCoreApplication::processEvents();
    EXPECT_TRUE(late->isVisible());
}

TEST(PanelPlacementTest, FirstPlacementBesideTheOwner)
{
    using PanelPlacement::Placement;
    // The usable area starts at y 25 and ends at y 975 and x 1600; the limits below are measured
    // from these edges.
    const QRectF screen(0, 25, 1600, 950);
    struct Case {
        const char* name;
        Placement placement;
        QRectF owner;
        QSizeF panel;
        std::optional<QRectF> area;
        std::optional<QPointF> origin;
    };
    // A bottom panel is centred across its owner and ends 12 above the owner's bottom: x 200 +
    // (900 - 600) / 2 = 350, y 600 - 240 - 12 = 348. If the owner reaches below the area, the
    // area's bottom counts instead: 975 - 240 - 12 = 723. A panel of 1100 that would start at 840
    // is pushed left to 1600 - 1100 = 500. Without an area there is no origin at all.
    for (const Case& c : {
             // A leading panel stands 12 inside the owner's edge: 200 + 12 = 212.
             Case{"palette inside the leading edge",
                  Placement::leading,
                  {200, 100, 900, 700},
                  {230, 640},
                  screen,
                  QPointF(212, 160)},
             Case{"fretboard under the owner's bottom",
                  Placement::bottom,
                  {200, 100, 900, 500},
                  {600, 240},
                  screen,
                  QPointF(350, 348)},
             Case{"owner below the screen: above the visible bottom",
                  Placement::bottom,
                  {200, 300, 900, 900},
                  {600, 240},
                  screen,
                  QPointF(350, 723)},
             Case{"pushed left at the right edge",
                  Placement::bottom,
                  {1200, 100, 380, 500},
                  {1100, 240},
                  screen,
                  QPointF(500, 348)},
             Case{"larger than the screen: the right edge and the top win",
                  Placement::leading,
                  {0, 25, 500, 500},
                  {2000, 1200},
                  screen,
                  QPointF(-400, 25)},
             Case{"no screen", Placement::leading, {0, 0, 10, 10}, {5, 5}, std::nullopt, std::nullopt},
         })
        EXPECT_EQ(PanelPlacement::origin(c.placement, c.owner, c.panel, c.area), c.origin) << c.name;
}

TEST(PanelPlacementTest, RememberedFramesAreFittedToTodaysRules)
{
    using PanelPlacement::Sizing;
    const QSizeF minimum(230, 120);
    // Each side is raised to the minimum by itself: the width goes from 200 to 230 and the height
    // stays.
    EXPECT_EQ(PanelPlacement::fittedSize(Sizing::free, {200, 300}, minimum, {}, {}), QSizeF(230, 300));
    // An empty result says that the remembered size already fits and needs no change.
    EXPECT_EQ(PanelPlacement::fittedSize(Sizing::free, {300, 300}, minimum, {}, {}), std::nullopt);
    // The remembered width decides and the height follows the default shape: 550 x 240 / 1100 =
    // 120, so the remembered 400 is dropped.
    EXPECT_EQ(PanelPlacement::fittedSize(Sizing::proportional, {550, 400}, {}, {1100, 240}, {}),
              QSizeF(550, 120));
    // For a content panel the remembered size counts for nothing; the content's size replaces it.
    EXPECT_EQ(PanelPlacement::fittedSize(Sizing::content, {1, 1}, {}, {}, {230, 500}), QSizeF(230, 500));
}

TEST(PanelPlacementTest, PaletteColumnHugsItsContentUpToTheScreen)
{
    struct Case {
        std::optional<double> measured;
        std::optional<double> screen;
        double height;
        bool scrolls;
    };
    // Content of 328 fits and sets the height. On a screen of 1000 the column stops at 920, so
    // content of 1228 scrolls. Before the content is measured the column is 400 high and does not
    // scroll, and with no screen known it stops at 820.
    for (const Case& c : {Case{328, 1000, 328, false}, Case{1228, 1000, 920, true},
                          Case{std::nullopt, 1000, 400, false}, Case{1000, std::nullopt, 820, true}}) {
        const auto column = PanelPlacement::paletteColumn(c.measured, c.screen);
        EXPECT_EQ(column.height, c.height);
        EXPECT_EQ(column.scrolls, c.scrolls);
    }
}

TEST(PanelSizingTest, PanelsKeepToTheirSizingRule)
{
    using PanelPlacement::Sizing;
    // A content panel takes its content's size, follows it, and has no edges to drag.
    QWidget contentPanel;
    auto* content = new QWidget(&contentPanel);
    // The panel's size function reads this variable by reference, so changing it later stands for
    // content that has grown.
    QSize asked(230, 328);
    PanelSizing byContent(
        &contentPanel, {Sizing::content, {230, 640}, {230, 120}}, [&] { return asked; }, content);
    EXPECT_EQ(contentPanel.size(), QSize(230, 328));
    // Equal minimum and maximum sizes are what leaves the user nothing to resize.
    EXPECT_EQ(contentPanel.minimumSize(), contentPanel.maximumSize());
    asked = QSize(230, 500);
    // Changing the variable alone tells the panel nothing; a layout request on the content does.
    // The event is queued, and the queue owns and deletes it, so the new size is waited for rather
    // than read at once.
    QCoreApplication::postEvent(content, new QEvent(QEvent::LayoutRequest));
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentPanel.size() == asked; }, 1000));

    // A proportional panel keeps the shape of its default size, whichever way it is pulled.
    QWidget neck;
    PanelSizing proportional(&neck, {Sizing::proportional, {1100, 240}, {640, 140}});
    // Qt sends a resize event at once only to a visible widget, and the loop below reads the
    // corrected size straight after resize().
    neck.show();
    struct Case {
        QSize pulled;
        QSize kept;
    };
    // The width decides, whatever height was pulled: 880 x 240 / 1100 = 192, and 1100 gives 240
    // again. A width of 300 is first raised to the minimum of 640, whose height of 139.6 is kept
    // as 140.
    for (const Case& c :
         {Case{{880, 500}, {880, 192}}, Case{{1100, 100}, {1100, 240}}, Case{{300, 90}, {640, 140}}}) {
        neck.resize(c.pulled);
        EXPECT_EQ(neck.size(), c.kept) << c.pulled.width() << "x" << c.pulled.height();
    }

    // A free panel comes back no smaller than its minimum.
    QWidget free;
    // Sized before PanelSizing is attached, as a restored panel would be. Only the width is too
    // small, so 100 becomes 230 while the height of 500 is kept and the default size is not
    // applied.
    free.resize(100, 500);
    PanelSizing freely(&free, {Sizing::free, {300, 400}, {230, 120}});
    EXPECT_EQ(free.size(), QSize(230, 500));
}

} // namespace
} // namespace qv
