#include "Notation/ScoreView.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"
#include "ScoreExport/PrintGeometry.h"

#include "NotationFixture.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double gap = 14;

/// The height of every line of a score drawn as staff and tab.
double totalHeight(const std::vector<ScoreView::Line>& lines)
{
    double height = gap;
    for (const auto& line : lines) {
        height += StaffDrawing::size(line.staff).height() + TabDrawing::size(line.tab).height() + gap;
    }
    return height;
}

double widest(const std::vector<ScoreView::Line>& lines)
{
    double width = 0;
    for (const auto& line : lines) {
        width = std::max({width, StaffDrawing::size(line.staff).width(), TabDrawing::size(line.tab).width()});
    }
    return width + 2 * gap;
}

/// Draws the lines stacked, as the reader, the PDF export and thumbnails do.
void drawLines(QPainter& painter, const std::vector<ScoreView::Line>& lines, const EngravingInk& ink)
{
    double y = gap;
    for (const auto& line : lines) {
        painter.save();
        painter.translate(gap, y);
        StaffDrawing::draw(painter, line.staff, ink);
        painter.translate(0, StaffDrawing::size(line.staff).height());
        TabDrawing::draw(painter, line.tab, ink);
        painter.restore();
        y += StaffDrawing::size(line.staff).height() + TabDrawing::size(line.tab).height() + gap;
    }
}

/// Counts pixels much darker than the paper: something was drawn there.
int inkedPixels(const QImage& image, QRect area)
{
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return inked;
}

class ScoreRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BrandFonts::registerFonts();
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    }

    const Score score = test::everyMarkScore();
    const std::vector<ScoreSystem> systems = ScoreSystem::makeSystems(score, {{1, 3}, {4, 6}, {7, 9}});
    const std::vector<ScoreView::Line> lines = ScoreView::linesFor(score, systems);
};

TEST_F(ScoreRenderTest, EveryMarkIntoAnImage)
{
    ASSERT_EQ(lines.size(), 3u);
    const double scale = 2;
    QImage image(QSize(static_cast<int>(widest(lines) * scale), static_cast<int>(totalHeight(lines) * scale)),
                 QImage::Format_ARGB32);
    image.fill(EngravingInk::screen().paper);
    QPainter painter(&image);
    painter.scale(scale, scale);
    drawLines(painter, lines, EngravingInk::screen());
    painter.end();
    EXPECT_TRUE(image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/notation-every-mark.png")));

    // Each system has ink in its staff band and in its tab band.
    double y = gap;
    for (const auto& line : lines) {
        const double staffHeight = StaffDrawing::size(line.staff).height();
        const double tabHeight = TabDrawing::size(line.tab).height();
        const QRect staffBand(0, static_cast<int>(y * scale), image.width() - 1,
                              static_cast<int>(staffHeight * scale));
        const QRect tabBand(0, static_cast<int>((y + staffHeight) * scale), image.width() - 1,
                            static_cast<int>(tabHeight * scale));
        EXPECT_GT(inkedPixels(image, staffBand), 500);
        EXPECT_GT(inkedPixels(image, tabBand), 500);
        y += staffHeight + tabHeight + gap;
    }
}

TEST_F(ScoreRenderTest, TheSameCodeWritesAPdfPage)
{
    const QString path = QStringLiteral(QV_TEST_OUTPUT_DIR "/notation-every-mark.pdf");
    // A page's own sizes: tighter padding, a narrower tab and the normal print scale.
    StaffMetrics staffMetrics = StaffMetrics::standard();
    staffMetrics.minimumVerticalPadding = 8;
    TabMetrics tabMetrics = TabMetrics::standard();
    tabMetrics.stringSpacing = 16;
    tabMetrics.verticalPadding = 6;
    const auto page = ScoreView::linesFor(score, systems, StaffRenderer::forScore(score, staffMetrics, 0.55),
                                          TabRenderer::forScore(score, tabMetrics, 0.55));
    ASSERT_EQ(page.size(), lines.size());
    EXPECT_DOUBLE_EQ(page[0].staff.scale, 0.55);
    EXPECT_EQ(page[0].tab.metrics.stringSpacing, 16);
    {
        QPdfWriter pdf(path);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(widest(page), totalHeight(page)), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        QPainter painter(&pdf);
        drawLines(painter, page, EngravingInk::print());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 4000);
}

TEST_F(ScoreRenderTest, SystemsCarryTheFixturesMarks)
{
    // The change to 3/4 shows at the head of the line that starts with it.
    EXPECT_TRUE(systems[0].showsSignature);
    EXPECT_TRUE(systems[1].varying);
    // The long note of measure 7 goes on from the last line's first measure to its second.
    EXPECT_FALSE(lines[2].staff.notes.empty());
    EXPECT_FALSE(lines[0].staff.drums.empty());
    EXPECT_EQ(lines[0].staff.repeatStarts.size(), 1u);
    EXPECT_EQ(lines[0].staff.repeatEnds.size(), 1u);
    const DrumVisibility::Scope hidden(false);
    EXPECT_TRUE(ScoreView::linesFor(score, systems)[0].staff.drums.empty());
}

// The repeat bars every view draws come from the score's marks, as offsets in the line.
TEST(ScoreViewLinesTest, RepeatBarsAreOffsetsInTheLine)
{
    Score score = test::fixtureScoreOf({});
    ScoreMarks::Mark start;
    start.repeatStart = true;
    ScoreMarks::Mark end;
    end.repeatEnd = 2;
    score.marks.setMark(start, 3);
    score.marks.setMark(end, 4);
    score.marks.setMark(start, 5);
    struct Case {
        double start; // measures of two seconds; the line holds two of them
        std::vector<double> starts;
        std::vector<double> ends;
    };
    for (const Case& c : {Case{4, {0}, {4}}, Case{2, {2}, {}}, Case{6, {2}, {2}}}) {
        ScoreSystem system;
        system.start = c.start;
        system.duration = 4;
        const auto lines = ScoreView::linesFor(score, {system});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].staff.repeatStarts, c.starts) << c.start;
        EXPECT_EQ(lines[0].staff.repeatEnds, c.ends) << c.start;
        EXPECT_EQ(lines[0].tab.repeatStarts, c.starts) << c.start;
        EXPECT_EQ(lines[0].tab.repeatEnds, c.ends) << c.start;
    }
}

// The dots of a start repeat need room at the head of every line, on screen and in print,
// wherever the repeat stands; other marks need none.
TEST(ScoreViewLinesTest, AStartRepeatWidensTheLeadInOfEveryLine)
{
    ScoreMarks::Mark end;
    end.repeatEnd = 2;
    ScoreMarks::Mark start;
    start.repeatStart = true;
    struct Case {
        ScoreMarks marks;
        double leadIn;
    };
    for (const Case& c : {Case{ScoreMarks(), 16}, Case{ScoreMarks({{4, end}}), 16},
                          Case{ScoreMarks({{4, end}, {5, start}}), 30}}) {
        Score score = test::fixtureScoreOf({});
        score.marks = c.marks;
        std::vector<ScoreSystem> systems(3);
        for (std::size_t i = 0; i < systems.size(); ++i) {
            systems[i].start = 4.0 * static_cast<double>(i);
            systems[i].duration = 4;
        }
        for (const auto& line : ScoreView::linesFor(score, systems)) {
            EXPECT_EQ(line.staff.metrics.noteLeadIn, c.leadIn) << line.start;
            EXPECT_EQ(line.tab.metrics.noteLeadIn, c.leadIn) << line.start;
        }
        EXPECT_EQ(PrintGeometry::printStaffMetrics(score, 100).noteLeadIn, c.leadIn);
        EXPECT_EQ(PrintGeometry::printTabMetrics(score, 100).noteLeadIn, c.leadIn);
    }
}

TEST_F(ScoreRenderTest, ViewLaysTheScoreOutOnItsWidth)
{
    ScoreView view;
    view.resize(900, 600);
    view.show();
    view.setScore(score);
    const auto wide = view.lines().size();
    EXPECT_GT(wide, 1u);
    view.resize(500, 600);
    EXPECT_GT(view.lines().size(), wide);
    // Staff and tab together show the drum line once, above the staff; tab alone keeps it.
    EXPECT_FALSE(view.lines()[0].staff.drums.empty());
    EXPECT_TRUE(view.lines()[0].tab.drums.empty());
    view.setDisplay(TranscriptionDisplay::tab);
    EXPECT_FALSE(view.lines()[0].tab.drums.empty());
    view.setDisplay(TranscriptionDisplay::staff);
    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/notation-score-view.png")));
    EXPECT_GT(inkedPixels(shot, shot.rect().adjusted(0, 0, -1, -1)), 1000);
}

// The moving playhead shows on the line it is in, a boundary belonging to the later line; at the
// end of the last line it is on none.
TEST_F(ScoreRenderTest, ThePlayingMarkShowsOnOneLineAtMost)
{
    ScoreView view;
    view.resize(900, 600);
    view.show();
    view.setScore(score);
    ASSERT_GT(view.lines().size(), 1u);
    const ScoreView::Line& second = view.lines()[1];
    const ScoreView::Line& last = view.lines().back();
    const auto onLine = [&](double t) {
        const auto found = view.lineAtTime(t);
        return found ? std::optional<std::size_t>(found->first) : std::nullopt;
    };
    EXPECT_EQ(onLine(second.start - 5e-10), std::optional<std::size_t>(1));
    EXPECT_EQ(onLine(last.start + last.duration - 5e-10), std::nullopt);
    EXPECT_EQ(onLine(last.start + last.duration), std::nullopt);
}

// A played score is notated on the grid, as its lengths were played; a written one keeps the
// exact lengths it was written with.
TEST_F(ScoreRenderTest, TheReadersPageNotatesAPlayedScoreOnTheGrid)
{
    for (const auto origin : {ScoreContent::Origin::written, ScoreContent::Origin::played}) {
        Score shown = score;
        shown.origin = origin;
        ScoreView view;
        view.resize(900, 600);
        view.show();
        view.setScore(shown);
        ASSERT_FALSE(view.lines().empty());
        for (const ScoreView::Line& line : view.lines()) {
            EXPECT_EQ(line.staff.exactDurations, origin == ScoreContent::Origin::written) << line.start;
        }
    }
}

TEST_F(ScoreRenderTest, TheStaffAndTablatureDrawingsAreHiddenFromAssistiveTechnology)
{
    ScoreView view;
    view.resize(900, 600);
    view.show();
    view.setScore(score);
    ASSERT_GT(view.lines().size(), 1u);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view.widget());
    ASSERT_NE(page, nullptr);
    // The reader's page element speaks the note at the playhead for the whole page.
    for (const TranscriptionDisplay display :
         {TranscriptionDisplay::both, TranscriptionDisplay::staff, TranscriptionDisplay::tab}) {
        view.setDisplay(display);
        EXPECT_EQ(page->childCount(), 0) << static_cast<int>(display);
    }
}

} // namespace
} // namespace qv
