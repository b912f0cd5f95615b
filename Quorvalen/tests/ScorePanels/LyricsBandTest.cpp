/*
 * Checks how a band of lyric lines is laid out, measured and painted, with measure positions
 * supplied by a small function instead of a real score layout. The width tests call place() first
 * and hand its whole result back to textWidth(), because the room of a line depends on its
 * neighbours in the same row. Height and painting are then checked on the band itself. The last
 * test needs no band and asks which lines of a score fall outside its systems.
 */
#include "ScorePanels/LyricsBand.h"

#include "Scores/ScoreFixtures.h"

#include "QuorvalenModels/Score/Score.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

LyricLine lineAt(const char* text, std::optional<std::int64_t> measure)
{
    return LyricLine(Uuid::random(), text, measure);
}

// Measure m lies at 100·(m − 5), so measure 5 is at 0, measure 6 at 100 and earlier measures are
// negative. endX is the right end of the band.
LyricsBand bandOf(std::vector<LyricLine> lines, double endX = 400)
{
    return {std::move(lines), [](std::int64_t m) { return 100.0 * static_cast<double>(m - 5); }, endX};
}

TEST(LyricsBandTest, RowsComeFromTheMeasureAlone)
{
    // Rows count up within one measure: the three lines at 5 take rows 0, 1 and 2 in list order,
    // while the line at 6 starts again at row 0.
    const auto band = bandOf({lineAt("a", 5), lineAt("b", 5), lineAt("c", 6), lineAt("d", 5)});
    const auto placed = band.place();
    ASSERT_EQ(placed.size(), 4u);
    const std::pair<int, double> expected[] = {{0, 0}, {1, 0}, {0, 100}, {2, 0}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].row, expected[i].first) << i;
        EXPECT_EQ(placed[i].x, expected[i].second) << i;
    }
    EXPECT_EQ(band.textWidth(placed[0], placed), 94);  // up to measure 6's line, less 6
    EXPECT_EQ(band.textWidth(placed[1], placed), 394); // alone in its row
    EXPECT_EQ(band.textWidth(placed[2], placed), 294);
}

TEST(LyricsBandTest, PlacesAreKeptInsideTheBand)
{
    struct Case {
        std::optional<std::int64_t> measure;
        double endX;
        double x;
    };
    // A place stays between 0 and endX − 24: measure 9 asks for 400 and gets 376 or 306, measure 3
    // asks for −200 and gets 0. With endX 20 the upper limit would be −4, and 0 wins. A line
    // without a measure goes to 0.
    const Case cases[] = {{9, 400, 376}, {9, 330, 306}, {6, 20, 0}, {3, 400, 0}, {std::nullopt, 400, 0}};
    for (const Case& c : cases) {
        const auto placed = bandOf({lineAt("x", c.measure)}, c.endX).place();
        EXPECT_EQ(placed.at(0).x, c.x) << c.measure.value_or(0) << " " << c.endX;
    }
}

TEST(LyricsBandTest, TextsKeepAtLeastFortyEightPoints)
{
    // The lines start 20 apart, which less 6 would leave the first one 14 points, so the floor of
    // 48 decides.
    LyricsBand band{
        {lineAt("a", 1), lineAt("b", 2)}, [](std::int64_t m) { return m == 1 ? 0.0 : 20.0; }, 400};
    const auto placed = band.place();
    EXPECT_EQ(band.textWidth(placed[0], placed), 48);
}

TEST(LyricsBandTest, HeightGrowsWithRowsAndWrapping)
{
    EXPECT_EQ(bandOf({}).size(), QSizeF(400, 0));
    EXPECT_EQ(bandOf({lineAt("a", 5)}).size().height(), LyricsBand::rowHeight);
    // One point separates two rows, hence the extra 1.
    EXPECT_EQ(bandOf({lineAt("a", 5), lineAt("b", 5)}).size().height(), 2 * LyricsBand::rowHeight + 1);
    // Both lines are in row 0, as their measures differ, so the added height can only come from
    // wrapping.
    const auto wrapped = bandOf(
        {lineAt("a long line of lyrics that cannot fit in the forty eight points it has", 5), lineAt("b", 6)},
        400);
    EXPECT_GT(wrapped.size().height(), 2 * LyricsBand::rowHeight);
}

TEST(LyricsBandTest, PaintsTheLinesAtTheirMeasure)
{
    const auto band = bandOf({lineAt("WWW", 6)});
    QImage image(400, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    band.paint(painter);
    painter.end();
    const auto inkIn = [&](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // Measure 6 starts at x 100, so nothing may be drawn to the left of it.
    EXPECT_EQ(inkIn(0, 100), 0);
    EXPECT_GT(inkIn(100, 140), 0);
}

TEST(LyricsBandTest, TrailingLinesLieBeyondTheLastLine)
{
    Score score = test::makeScore("Lyrics", 0);
    score.lyrics = Lyrics({lineAt("free", std::nullopt), lineAt("one", 1), lineAt("twelve", 12),
                           lineAt("thirteen", 13), lineAt("two", 2)});
    ScoreSystem last;
    const double measure = score.tempo.secondsPerMeasure();
    last.start = 8 * measure;
    last.duration = 4 * measure; // measures 9…12
    const auto texts = [](const std::vector<LyricLine>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            out.push_back(line.text);
        return out;
    };
    // Measure 12 still belongs to the last system, so only 13 trails it, together with the line
    // that has no measure.
    EXPECT_EQ(texts(LyricsBand::trailingLines(score, {last})),
              (std::vector<std::string>{"free", "thirteen"}));
    // Without systems only the line at measure 1 is left out, and the others keep their given
    // order.
    EXPECT_EQ(texts(LyricsBand::trailingLines(score, {})),
              (std::vector<std::string>{"free", "twelve", "thirteen", "two"}));
}

} // namespace
} // namespace qv
