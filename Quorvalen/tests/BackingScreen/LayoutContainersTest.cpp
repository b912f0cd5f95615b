#include "BackingWidgets/BalancedRows.h"
#include "BackingWidgets/FitColumns.h"
#include "BackingWidgets/TileGrid.h"

#include "TestSupport/QtTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

std::vector<LayoutChild> rigid(const std::vector<QSizeF>& sizes)
{
    std::vector<LayoutChild> children;
    for (const QSizeF& size : sizes)
        children.push_back(LayoutChild::rigid(size));
    return children;
}

// A child of constant area: the narrower it is offered, the taller it grows, down to a
// narrowest width of its own.
LayoutChild paragraph(double area, double narrowest)
{
    return {QSizeF(area / 10, 10), [area, narrowest](double width) {
                const double taken = std::max(width, narrowest);
                return QSizeF(taken, area / taken);
            }};
}

TEST(FitColumnsTest, ColumnsShareTheWholeWidth)
{
    const struct {
        std::vector<double> ideals;
        double width;
        std::vector<double> columns;
    } cases[] = {
        // 100 + 50 in 200 - 10: the 40 left over is shared equally.
        {{100, 50}, 200, {120, 70}},
        // 300 + 100 in 210 - 10: every column shrinks by half.
        {{300, 100}, 210, {150, 50}},
        // Nothing ideal: equal columns.
        {{0, 0, 0}, 320, {100, 100, 100}},
        {{}, 500, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> columns = FitColumns::columnWidths(c.ideals, c.width, 10);
        ASSERT_EQ(columns.size(), c.columns.size()) << c.width;
        for (std::size_t index = 0; index < columns.size(); ++index)
            EXPECT_DOUBLE_EQ(columns[index], c.columns[index]) << c.width << " column " << index;
    }
}

TEST(FitColumnsTest, MeasuresAndPlacesOnOneLine)
{
    const std::vector<LayoutChild> children{paragraph(1000, 0), LayoutChild::rigid({50, 30})};
    // Unspecified: the ideal widths (100 and 50) and the gap; the paragraph at its ideal.
    EXPECT_EQ(FitColumns::measure(children, std::nullopt, 10), QSizeF(160, 30));
    // Offered 60: the columns shrink to 33.3 and 16.7 and the paragraph grows to 30 tall.
    const QSizeF narrow = FitColumns::measure(children, 60, 10);
    EXPECT_DOUBLE_EQ(narrow.width(), 60);
    EXPECT_DOUBLE_EQ(narrow.height(), 30);
    EXPECT_DOUBLE_EQ(FitColumns::measure(children, 20, 10).height(), 1000 / (10.0 * 100 / 150));
    EXPECT_EQ(FitColumns::measure({}, 300, 10), QSizeF(0, 0));

    const auto frames = FitColumns::place(children, QRectF(5, 7, 310, 40), 10);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0], QRectF(5, 7, 175, 40));
    EXPECT_EQ(frames[1], QRectF(190, 7, 125, 40)) << "never wraps, always the full height";
}

TEST(BalancedRowsTest, RowsAreFilledAsEvenlyAsTheCountAllows)
{
    // Cells at least 100 wide, 10 apart: 450 holds four.
    const struct {
        std::size_t count;
        std::optional<double> width;
        std::size_t columns;
    } cases[] = {
        {6, 450, 3},
        {5, 450, 3},
        {10, 450, 4},
        {4, 450, 4},
        {3, 450, 3},
        {6, std::nullopt, 6},
        {6, unbounded, 6},
        {0, 450, 1},
        {0, std::nullopt, 1},
        // Narrower than one cell: a single column.
        {6, 40, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BalancedRows::columns(c.count, c.width, 100, 10), c.columns)
            << c.count << " in " << c.width.value_or(-1);
}

TEST(BalancedRowsTest, CellsStretchToTheWidthAndRowsTakeTheirTallest)
{
    // Six drum columns of 118 points with no gaps in 500: fit 4, so two rows of three.
    std::vector<LayoutChild> children = rigid({{90, 40}, {90, 60}, {90, 40}, {90, 20}, {90, 20}, {90, 30}});
    const QSizeF size = BalancedRows::measure(children, 500, 118, 0, 0);
    EXPECT_DOUBLE_EQ(size.width(), 500);
    EXPECT_DOUBLE_EQ(size.height(), 60 + 30);
    const auto frames = BalancedRows::place(children, QRectF(0, 0, 500, 200), 118, 0, 0);
    ASSERT_EQ(frames.size(), 6U);
    EXPECT_NEAR(frames[1].left(), 500.0 / 3, 1e-9);
    EXPECT_NEAR(frames[1].width(), 500.0 / 3, 1e-9);
    EXPECT_EQ(frames[3].topLeft(), QPointF(0, 60)) << "the second row starts under the tallest of the first";
    EXPECT_DOUBLE_EQ(frames[4].height(), 30);

    // Open width: one row of cells exactly the minimum wide; a short last row stays left.
    EXPECT_EQ(BalancedRows::measure(children, std::nullopt, 118, 12, 5), QSizeF(6 * 118 + 5 * 12, 60));
    const auto five = BalancedRows::place(rigid({{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}),
                                          QRectF(0, 0, 380, 100), 100, 10, 5);
    EXPECT_EQ(five[3], QRectF(0, 15, 120, 10));
    EXPECT_EQ(five[4], QRectF(130, 15, 120, 10));
    EXPECT_EQ(BalancedRows::measure({}, 500, 118, 0, 0), QSizeF(0, 0));
}

TEST(TileGridTest, TilesAsWideAsTheWidestAtItsNarrowest)
{
    // Narrowest widths 80 and 120: tiles 120 wide, 8 apart.
    const std::vector<LayoutChild> children{paragraph(2400, 80), paragraph(2400, 120), paragraph(1200, 40)};
    EXPECT_DOUBLE_EQ(TileGrid::tileWidth(children), 120);
    const struct {
        std::optional<double> width;
        std::size_t columns;
        QSizeF size;
    } cases[] = {
        {400, 3, {376, 20}},          {376, 3, {376, 20}},
        {375, 2, {248, 20 + 8 + 10}}, {100, 1, {120, 20 + 8 + 20 + 8 + 10}},
        {std::nullopt, 3, {376, 20}}, {unbounded, 3, {376, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileGrid::columns(children.size(), c.width, 120, 8), c.columns) << c.width.value_or(-1);
        EXPECT_EQ(TileGrid::measure(children, c.width, 8, 8), c.size)
            << "the grid's own width, " << c.width.value_or(-1);
    }
    const auto frames = TileGrid::place(children, QRectF(10, 0, 375, 300), 8, 8);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0], QRectF(10, 0, 120, 20));
    EXPECT_EQ(frames[1], QRectF(138, 0, 120, 20));
    EXPECT_EQ(frames[2], QRectF(10, 28, 120, 10)) << "left-aligned, the leftover on the right";

    EXPECT_EQ(TileGrid::columns(4, 10, 0, 8), 4U) << "tiles of no width all stand in one row";
    EXPECT_EQ(TileGrid::measure({}, 300, 8, 8), QSizeF(0, 0));
}

// The containers drive real widgets: the children's minimum and height for width are asked
// at every pass, and the frames land on whole pixels without gaps or overlaps.
TEST(LayoutContainersTest, WidgetsFollowTheWidthTheyAreGiven)
{
    QWidget host;
    auto* grid = new TileGrid(8, 8, &host);
    std::vector<QWidget*> tiles;
    for (int index = 0; index < 5; ++index) {
        auto* tile = new QWidget;
        tile->setMinimumSize(100 + index * 10, 30);
        tile->setAutoFillBackground(true);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, Qt::red);
        tile->setPalette(palette);
        grid->addWidget(tile);
        tiles.push_back(tile);
    }
    const struct {
        int width;
        int columns;
    } cases[] = {{600, 4}, {300, 2}};
    for (const auto& c : cases) {
        const QImage image = test::renderWidget(host, QSize(c.width, grid->heightForWidth(c.width)));
        for (int index = 0; index < 5; ++index) {
            const QRect frame = tiles[static_cast<std::size_t>(index)]->geometry();
            EXPECT_EQ(frame.topLeft(), QPoint(index % c.columns * 148, index / c.columns * 38))
                << c.width << " tile " << index;
            EXPECT_EQ(frame.size(), QSize(140, 30));
        }
        EXPECT_EQ(image.pixelColor(c.columns * 148 - 9, 5), QColor(Qt::red))
            << "the last tile of the first row";
        EXPECT_NE(image.pixelColor(c.columns * 148 - 4, 5), QColor(Qt::red)) << "then the gap";
    }

    QWidget row;
    auto* columns = new FitColumns(10, &row);
    auto* a = new QWidget;
    auto* b = new QWidget;
    a->setMinimumSize(10, 10);
    b->setMinimumSize(10, 10);
    columns->addWidget(a);
    columns->addWidget(b);
    test::renderWidget(row, QSize(301, 20));
    EXPECT_EQ(a->geometry().right() + 11, b->geometry().left()) << "the gap is kept exactly";
    EXPECT_EQ(b->geometry().right(), 300) << "the last column ends at the edge";
}

} // namespace
} // namespace qv
