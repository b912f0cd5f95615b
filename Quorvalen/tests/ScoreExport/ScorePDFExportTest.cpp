#include "ExportFixtures.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PageHeader.h"
#include "ScoreExport/PagePlan.h"
#include "ScoreExport/PrintGeometry.h"
#include "ScoreExport/PrintedLyrics.h"
#include "ScoreExport/PrintedSystem.h"
#include "ScoreExport/ScorePDFExport.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "Shell/Localization/Localizer.h"

#include "TestSupport/TemporaryFolder.h"

#include <QFile>

#include <cmath>
#include <regex>

#include <gtest/gtest.h>

namespace qv {
namespace {

using ScorePDFExport::Document;
using ScorePDFExport::Failure;

Document composed(const Score& score, bool lyrics = true,
                  TranscriptionDisplay display = TranscriptionDisplay::both)
{
    auto result = ScorePDFExport::compose(score, QStringLiteral("Bass"), display, lyrics);
    EXPECT_TRUE(std::holds_alternative<Document>(result));
    return std::get<Document>(std::move(result));
}

// Every page block stays inside the margins: nothing reaches past the bottom edge.
void expectNothingClipped(const Document& document)
{
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        EXPECT_LE(document.pages[i].height(), document.layout.contentHeight() + 1e-6) << "page " << i;
        EXPECT_LE(document.pages[i].size.width(), document.layout.contentWidth() + 1e-6) << "page " << i;
    }
}

TEST(ScorePDFExportTest, PlayedTakesAndScoresWithoutNotesAreRefused)
{
    Score played = test::writtenScore("take", 2);
    played.origin = ScoreContent::Origin::played;
    const Score empty = test::writtenScore("empty", 0);
    EXPECT_EQ(std::get<Failure>(ScorePDFExport::write(played, "Bass", TranscriptionDisplay::both, true)),
              Failure::notWritten);
    EXPECT_EQ(std::get<Failure>(ScorePDFExport::write(empty, "Bass", TranscriptionDisplay::both, true)),
              Failure::empty);
    EXPECT_FALSE(ScorePDFExport::localizedMessage(Failure::notWritten).startsWith("export.refusal"));
}

TEST(ScorePDFExportTest, ShortScoresTakeOnePageAndLongOnesRunOverPages)
{
    const Score one = test::writtenScore("Short", 2);
    const Document shortScore = composed(one);
    ASSERT_EQ(shortScore.pages.size(), 1u);
    // The page: the header, 24 points, the line.
    const PrintGeometry::Plan plan = PagePlan::make(one, TranscriptionDisplay::both);
    const std::vector<ScoreSystem> systems = PagePlan::systems(one, plan);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_NEAR(shortScore.pages[0].height(),
                PageHeader::block(one, QStringLiteral("Bass")).height() + 24
                    + PrintedSystem::printed(systems[0], one, plan, TranscriptionDisplay::both, 0).height(),
                1e-9);
    const Document longScore = composed(test::writtenScore("Long", 200));
    EXPECT_GT(longScore.pages.size(), 2u);
    expectNothingClipped(longScore);
}

// A measure with many lyric lines makes a system taller than the page; it is scaled
// down to the page instead of running off its bottom edge. As the first line it is
// scaled onto the first page, under the header, which is never left alone on a page.
TEST(ScorePDFExportTest, ASystemTallerThanThePageIsScaledToFit)
{
    Score score = test::writtenScore("Many verses", 4);
    for (const int verses : {30, 90}) {
        std::vector<LyricLine> lines;
        for (int i = 0; i < verses; ++i)
            lines.emplace_back(Uuid::random(), "verse line " + std::to_string(i), 1);
        score.lyrics = Lyrics(lines);
        const Document document = composed(score);
        expectNothingClipped(document);
        EXPECT_EQ(document.pages.size(), 1u) << verses << " verses";
    }
    // Without lyrics the same score is an ordinary single page.
    EXPECT_EQ(composed(score, false).pages.size(), 1u);
}

// Lyric lines tied to no measure close the document; a list longer than a page runs
// over the pages it needs.
TEST(ScorePDFExportTest, TrailingLyricsRunOverPagesWhenTheyAreLong)
{
    Score score = test::writtenScore("Ballad", 2);
    std::vector<LyricLine> lines;
    for (int i = 0; i < 150; ++i)
        lines.emplace_back(Uuid::random(), "a free line of the song " + std::to_string(i));
    score.lyrics = Lyrics(lines);
    const Document withLyrics = composed(score);
    EXPECT_GE(withLyrics.pages.size(), 3u);
    expectNothingClipped(withLyrics);
    EXPECT_EQ(composed(score, false).pages.size(), 1u);
}

// A score with endings keeps the glyph row and the bracket lane above every printed line,
// so all its lines carry a band of one height, with or without marks of their own.
TEST(ScorePDFExportTest, PrintedMarksKeepOneBandHeightOnEveryLine)
{
    Score score = test::writtenScore("Marks", 12);
    ScoreMarks::ByMeasure marks;
    marks[1].rehearsal = "A";
    marks[9].ending = std::vector<std::int64_t>{1};
    marks[9].repeatEnd = 2;
    score.marks = ScoreMarks(marks);
    const auto systems = ScoreSystem::makeSystems(score, {{1, 4}, {5, 8}, {9, 12}});
    ASSERT_EQ(systems.size(), 3u);
    std::vector<double> bands;
    for (const ScoreSystem& system : systems)
        bands.push_back(PrintedSystem::row(system, score, TranscriptionDisplay::both, 100, 0).height()
                        - PrintedSystem::content(system, score, TranscriptionDisplay::both, 100, 0).height());
    EXPECT_EQ(bands[0], bands[1]);
    EXPECT_EQ(bands[1], bands[2]);
    EXPECT_GT(bands[0], 13 + 14);
    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{1, ScoreMarks::Mark{.rehearsal = "A"}}});
    const double withoutEndings =
        PrintedSystem::row(systems[1], score, TranscriptionDisplay::both, 100, 0).height()
        - PrintedSystem::content(systems[1], score, TranscriptionDisplay::both, 100, 0).height();
    EXPECT_LT(withoutEndings, bands[1]) << "no bracket lane without endings";
    EXPECT_GT(withoutEndings, 0) << "the glyph row is still laid out";
}

// Drum hits stand once on a printed line: on the staff when there is one, on the tab when
// it stands alone; the staff's technique band is left to the tab under it.
TEST(PrintedSystemTest, DrumsAndTheTechniqueBandGoWhereTheDisplayPutsThem)
{
    Score score = test::writtenScore("Groove", 2);
    for (double beat = 0; beat < 8; ++beat)
        score.drums.push_back(GrooveHit{beat * 0.5, GroovePiece::snare, false});
    const ScoreSystem system = ScoreSystem::makeSystems(score, {{1, 2}}).front();
    ASSERT_FALSE(system.drums.empty());
    struct Case {
        TranscriptionDisplay display;
        bool shown;
        bool staff, tab, staffDrums, tabDrums, band;
    };
    for (const Case& c : {Case{TranscriptionDisplay::both, true, true, true, true, false, false},
                          Case{TranscriptionDisplay::staff, true, true, false, true, false, true},
                          Case{TranscriptionDisplay::tab, true, false, true, false, true, false},
                          Case{TranscriptionDisplay::both, false, true, true, false, false, false},
                          Case{TranscriptionDisplay::tab, false, false, true, false, false, false}}) {
        const DrumVisibility::Scope visibility(c.shown);
        const PrintedSystem::Views views =
            PrintedSystem::systemView(c.display, system, PrintGeometry::printStaffMetrics(score, 100), score,
                                      PrintGeometry::printTabMetrics(score, 100));
        const std::string label = std::string(rawValue(c.display)) + (c.shown ? " shown" : " hidden");
        ASSERT_EQ(views.staff.has_value(), c.staff) << label;
        ASSERT_EQ(views.tab.has_value(), c.tab) << label;
        if (views.staff) {
            EXPECT_EQ(!views.staff->drums.empty(), c.staffDrums) << label;
            EXPECT_EQ(views.staff->showsTechniqueBand, c.band) << label;
        }
        if (views.tab) {
            EXPECT_EQ(!views.tab->drums.empty(), c.tabDrums) << label;
        }
    }
}

// Ink is counted in the rows of a picture drawn at twice the size; a picture without
// ink has no bounds, so its line keeps its full height.
TEST(PrintedSystemTest, InkBoundsAreTheFirstAndLastInkedRowsInPoints)
{
    QImage image(40, 20, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    EXPECT_FALSE(PrintedSystem::inkBounds(image));
    EXPECT_FALSE(PrintedSystem::inkBounds(QImage()));
    // Alpha 8 is no ink yet.
    image.setPixelColor(3, 2, QColor(0, 0, 0, 8));
    EXPECT_FALSE(PrintedSystem::inkBounds(image));
    image.setPixelColor(5, 5, QColor(0, 0, 0, 9));
    image.setPixelColor(30, 12, Qt::black);
    const auto bounds = PrintedSystem::inkBounds(image);
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->top, 2.5);
    EXPECT_DOUBLE_EQ(bounds->bottom, 6.5);
    EXPECT_DOUBLE_EQ(bounds->total, 10);
}

TEST(ScoreThumbnailTest, TheFirstLinesOfTakesAndWrittenScoresAreEngravedOnAPageImage)
{
    EXPECT_FALSE(scoreThumbnail(test::writtenScore("Empty", 0), TranscriptionDisplay::both, true, 160));
    Score take = test::writtenScore("Take", 40);
    take.origin = ScoreContent::Origin::played;
    const auto inkOf = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        return ink;
    };
    const std::optional<QImage> image = scoreThumbnail(take, TranscriptionDisplay::both, true, 160);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 320);
    EXPECT_GT(inkOf(*image), 1000);
    // Five lines of eight bars show their first four, as a score of four lines shows them all.
    const auto heightOf = [](int measures) {
        const auto drawn =
            scoreThumbnail(test::writtenScore("Lines", measures), TranscriptionDisplay::both, true, 160);
        return drawn ? drawn->height() : 0;
    };
    EXPECT_EQ(heightOf(40), heightOf(32));
    EXPECT_GT(heightOf(32), heightOf(24));

    // Drum hits are drawn only when asked for, whatever the screen's own choice is.
    for (double beat = 0; beat < 16; ++beat)
        take.drums.push_back(GrooveHit{beat * 0.5, GroovePiece::snare, false});
    const DrumVisibility::Scope screen(false);
    for (const TranscriptionDisplay display : allTranscriptionDisplays) {
        const std::optional<QImage> withDrums = scoreThumbnail(take, display, true, 160);
        const std::optional<QImage> without = scoreThumbnail(take, display, false, 160);
        ASSERT_TRUE(withDrums && without);
        EXPECT_GT(inkOf(*withDrums), inkOf(*without) + 50) << rawValue(display);
        EXPECT_TRUE(*scoreThumbnail(take, display, false, 160) == *without)
            << "the same page for the same choice";
    }
}

TEST(PrintedLyricsTest, LinesOfAMeasureStackInRowsAndLeaveRoomToTheNextLine)
{
    Score score = test::writtenScore("Words", 8);
    const LyricLine first(Uuid::random(), "one", 2);
    const LyricLine second(Uuid::random(), "two", 2);
    const LyricLine later(Uuid::random(), "three", 3);
    const LyricLine outside(Uuid::random(), "four", 9);
    const LyricLine free(Uuid::random(), "five");
    score.lyrics = Lyrics({first, second, later, outside, free});
    const ScoreSystem system = PrintGeometry::fixedLineSystems(score, 8, 2).front();
    const auto lines = PrintedLyrics::linesInSystem(system, score, 2);
    ASSERT_EQ(lines.size(), 3u);
    const auto placed = PrintedLyrics::place(lines, score, system, 100);
    EXPECT_EQ(placed[0].row, 0);
    EXPECT_EQ(placed[1].row, 1);
    EXPECT_EQ(placed[2].row, 0);
    EXPECT_DOUBLE_EQ(placed[1].x, placed[0].x);
    // Two rows of 12 points, 1 apart, while no text wraps.
    EXPECT_DOUBLE_EQ(PrintedLyrics::block(lines, std::nullopt, score, system, 100).height(), 25);
    EXPECT_DOUBLE_EQ(PrintedLyrics::block(lines, 40.0, score, system, 100).height(), 40);
    struct Case {
        double x, next, width;
    };
    for (const Case& c : {Case{100, 110, 24}, Case{100, 200, 96}, Case{500, 515.276, 24}}) {
        const std::vector<PrintedLyrics::Placed> row{{first, 0, c.x}, {second, 0, c.next}};
        EXPECT_DOUBLE_EQ(PrintedLyrics::width(row[0], row, 515.276), c.width) << c.x;
    }
}

TEST(PageHeaderTest, FactsNameTempoWithoutNeedlessDecimalsAndTheKeyUnlessCMajor)
{
    Score score = test::writtenScore("Facts", 1, 120);
    EXPECT_EQ(PageHeader::facts(score, "Bass").size(), 4);
    EXPECT_EQ(PageHeader::facts(score, "Bass")[3], "120 BPM");
    score.tempo = Tempo(92.5, TimeSignature());
    score.keySignature = KeySignature(-3, false);
    const QStringList facts = PageHeader::facts(score, "Bass");
    ASSERT_EQ(facts.size(), 5);
    EXPECT_EQ(facts[2], "4/4");
    EXPECT_EQ(facts[3], "92.5 BPM");
    // A fraction of a tempo takes the language's decimal mark.
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    EXPECT_EQ(PageHeader::facts(score, "Basse", french)[3], "92,5 BPM");
    EXPECT_FALSE(PageHeader::byline(score));
    EXPECT_FALSE(PageHeader::authorLine(score));
    EXPECT_FALSE(PageHeader::structureLine(score));
    score.credits = ScoreCredits("Artist", "", "Same", "Same");
    EXPECT_EQ(PageHeader::byline(score), "Artist");
    EXPECT_TRUE(PageHeader::authorLine(score)->contains("Same"));
}

int pageCount(const std::string& info)
{
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PDFToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::hasTool("pdfinfo") || !test::hasTool("pdftotext"))
            GTEST_SKIP() << "poppler-utils is not installed";
    }

    std::string written(const Score& score, const PDFLayout& layout, const std::string& name)
    {
        const PDFLayout::Scope scope(layout);
        auto bytes = ScorePDFExport::write(score, QStringLiteral("Bass"), TranscriptionDisplay::both, true);
        EXPECT_TRUE(std::holds_alternative<QByteArray>(bytes));
        const std::string path = (folder / name).string();
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(std::get<QByteArray>(bytes));
        return path;
    }

    test::TemporaryFolder folder;
};

TEST_F(PDFToolsTest, PagesHaveThePapersSizeAndTheFirstOneOpensWithTheHeader)
{
    struct Case {
        PDFLayout::Paper paper;
        const char* size;
    };
    std::vector<double> titleTops;
    for (const Case& c : {Case{PDFLayout::Paper::a4, "595.276 x 841.89 pts (A4)"},
                          Case{PDFLayout::Paper::letter, "612 x 792 pts"}}) {
        const PDFLayout layout{8, PDFLayout::Size::normal, c.paper, std::nullopt};
        const std::string path = written(test::writtenScore("Groove Étude", 2), layout, "one.pdf");
        const std::string info = test::commandOutput("pdfinfo '" + path + "'");
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
        EXPECT_EQ(pageCount(info), 1) << info;
        const std::string text = test::commandOutput("pdftotext -l 1 '" + path + "' -");
        EXPECT_NE(text.find("Groove Étude"), std::string::npos) << text;
        EXPECT_NE(text.find("120 BPM"), std::string::npos) << text;
        const std::string boxes = test::commandOutput("pdftotext -bbox -l 1 '" + path + "' -");
        const auto top = boxes.find("yMin=\"");
        ASSERT_NE(top, std::string::npos) << boxes;
        titleTops.push_back(std::atof(boxes.c_str() + top + 6));
    }
    // The title stands at the same distance from the top edge on both papers.
    EXPECT_NEAR(titleTops[0], titleTops[1], 0.01);
    const std::string many = written(test::writtenScore("Long", 200), PDFLayout{}, "long.pdf");
    const std::string info = test::commandOutput("pdfinfo '" + many + "'");
    PDFLayout::Scope scope(PDFLayout{});
    const auto pages = composed(test::writtenScore("Long", 200)).pages.size();
    EXPECT_EQ(pageCount(info), int(pages)) << info;
    // The header stands on the first page only.
    const std::string second = test::commandOutput("pdftotext -f 2 -l 2 '" + many + "' -");
    EXPECT_EQ(second.find("BPM"), std::string::npos);
}

// A section is labelled once, on the line where it begins, in capitals with its passes;
// a score with marks prints its marks band instead of the section labels.
TEST_F(PDFToolsTest, SectionsAreLabelledWhereTheyBeginUnlessTheScoreHasMarks)
{
    Score score = test::writtenScore("Form", 24);
    score.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 17}});
    const auto occurrences = [](const std::string& text, const std::string& word) {
        int found = 0;
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++found;
        return found;
    };
    const std::string path = written(score, PDFLayout{}, "form.pdf");
    const std::string text = test::commandOutput("pdftotext '" + path + "' -");
    // The text layer keeps no sign for the multiplication sign, only the pass count.
    EXPECT_EQ(occurrences(text, "VERSE"), 1) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("VERSE \\S* ?2"))) << text;
    EXPECT_EQ(occurrences(text, "CHORUS"), 1) << text;

    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{5, ScoreMarks::Mark{.rehearsal = "B"}}});
    const std::string marked =
        test::commandOutput("pdftotext '" + written(score, PDFLayout{}, "marked.pdf") + "' -");
    EXPECT_EQ(occurrences(marked, "VERSE"), 0) << marked;
    EXPECT_EQ(occurrences(marked, "CHORUS"), 0) << marked;
}

} // namespace
} // namespace qv
