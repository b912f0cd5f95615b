/*
 * Pins down the export settings, page layout and file naming that score export relies on, using
 * Google Test. Most tests run a table of cases through one function and stream the input on
 * failure where the values alone would not identify the case. The layout tests also exercise
 * shared state: a defaults store kept on disk, and a current layout that scope objects replace for
 * their lifetime. That scope test expects the default layout on entry, so a scope left open
 * elsewhere in the process would break it.
 */
#include "ScoreExport/ExportFileNames.h"
#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/ScoreExportFormat.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>

namespace qv {
namespace {

TEST(ScoreExportFormatTest, RawValuesAreExactAndExtensionsAreTheFilesOwn)
{
    struct Case {
        const char* raw;
        std::optional<ScoreExportFormat> format;
    };
    // Matching is case-sensitive, so "midi" is found while "MIDI" and the empty string give
    // nullopt rather than a default format.
    for (const Case& c :
         {Case{"quorValen", ScoreExportFormat::quorValen}, Case{"musicXML", ScoreExportFormat::musicXML},
          Case{"midi", ScoreExportFormat::midi}, Case{"ascii", ScoreExportFormat::ascii},
          Case{"pdf", ScoreExportFormat::pdf}, Case{"MusicXML", std::nullopt}, Case{"MIDI", std::nullopt},
          Case{"PDF", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(scoreExportFormatFromRaw(c.raw), c.format) << c.raw;
    }
    EXPECT_EQ(allScoreExportFormats[0], ScoreExportFormat::quorValen);
    EXPECT_EQ(allScoreExportFormats[4], ScoreExportFormat::pdf);
    EXPECT_EQ(fileExtension(ScoreExportFormat::quorValen), "quorvalen");
    EXPECT_EQ(fileExtension(ScoreExportFormat::midi), "mid");
    EXPECT_EQ(fileExtension(ScoreExportFormat::ascii), "txt");
    EXPECT_EQ(fileExtension(ScoreExportFormat::musicXML), "musicxml");
}

TEST(ScoreExportFormatTest, RequestsAndLayoutsTellAnAbsentDrumChoiceFromFalse)
{
    ScoreExportRequest a;
    a.format = ScoreExportFormat::pdf;
    ScoreExportRequest b = a;
    // An absent choice and an explicit false must compare unequal, in the layout and in the
    // request that holds it. Resetting the optional makes the two equal again.
    b.layout.drums = false;
    EXPECT_NE(a, b);
    EXPECT_NE(a.layout, b.layout);
    b.layout.drums.reset();
    EXPECT_EQ(a, b);
}

TEST(PDFLayoutTest, PageSizesScalesAndSpacingFollowPaperAndSize)
{
    struct Case {
        PDFLayout::Size size;
        PDFLayout::Paper paper;
        double scale, width, height, contentWidth, spacing;
    };
    // Content width is the page width less 80 in total: 595.276 gives 515.276 and 612 gives 532.
    // Spacing grows with scale from 9 at 0.55, so 0.48 gives 9 * 0.48 / 0.55 = 7.8545.
    for (const Case& c :
         {Case{PDFLayout::Size::small, PDFLayout::Paper::a4, 0.48, 595.276, 841.89, 515.276, 7.8545454545},
          Case{PDFLayout::Size::normal, PDFLayout::Paper::a4, 0.55, 595.276, 841.89, 515.276, 9},
          Case{PDFLayout::Size::large, PDFLayout::Paper::letter, 0.64, 612, 792, 532, 10.4727272727}}) {
        const PDFLayout layout{8, c.size, c.paper, std::nullopt};
        EXPECT_DOUBLE_EQ(layout.scale(), c.scale);
        EXPECT_DOUBLE_EQ(layout.pageWidth(), c.width);
        EXPECT_DOUBLE_EQ(layout.pageHeight(), c.height);
        EXPECT_DOUBLE_EQ(layout.contentWidth(), c.contentWidth);
        // The expected spacings are written to ten decimals, too few for an exact double
        // comparison, hence the tolerance.
        EXPECT_NEAR(layout.minimumEventSpacing(), c.spacing, 1e-9);
    }
}

TEST(PDFLayoutTest, StoredSettingsReadExactRawValuesAndFallBackToTheDefaults)
{
    test::TemporaryFolder folder;
    // The folder is declared first so that it outlives the store whose file lies inside it.
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    EXPECT_EQ(PDFLayout::stored(defaults), PDFLayout{});
    // An unknown word and a wrongly cased one each fall back to the default.
    defaults.setText("Quorvalen.pdf.size", "huge");
    defaults.setText("Quorvalen.pdf.paper", "LETTER");
    EXPECT_EQ(PDFLayout::stored(defaults), PDFLayout{});
    // True goes in for drums and nullopt comes back, while the other three values survive the
    // round trip.
    PDFLayout::store(defaults, {3, PDFLayout::Size::large, PDFLayout::Paper::letter, true});
    // The drum choice is decided for each export, never remembered.
    EXPECT_EQ(PDFLayout::stored(defaults),
              (PDFLayout{3, PDFLayout::Size::large, PDFLayout::Paper::letter, std::nullopt}));
}

TEST(PDFLayoutTest, TheCurrentLayoutIsTheDefaultOutsideAScopeAndScopesNest)
{
    EXPECT_EQ(PDFLayout::current(), PDFLayout{});
    {
        const PDFLayout::Scope outer({3, PDFLayout::Size::large, PDFLayout::Paper::letter, false});
        EXPECT_EQ(PDFLayout::current().maximumPerLine, 3);
        EXPECT_FALSE(DrumVisibility::drumsAreVisible());
        {
            // Leaving this block destroys the inner scope, which must bring back the outer layout
            // and not the default. The drum choice follows the innermost scope too, turning from
            // false to true here.
            const PDFLayout::Scope inner({2, PDFLayout::Size::small, PDFLayout::Paper::a4, true});
            EXPECT_EQ(PDFLayout::current().size, PDFLayout::Size::small);
            EXPECT_TRUE(DrumVisibility::drumsAreVisible());
        }
        EXPECT_EQ(PDFLayout::current().size, PDFLayout::Size::large);
    }
    EXPECT_EQ(PDFLayout::current(), PDFLayout{});
    EXPECT_FALSE(PDFLayout::current().drums.has_value());
}

TEST(PDFLayoutTest, ARowHasInkOnlyWhenSomeAlphaIsAboveEight)
{
    // Two rows of three pixels, four bytes each, with alpha as the fourth byte.
    std::array<std::uint8_t, 2 * 3 * 4> bytes{};
    bytes[3] = 8;             // row 0: a faint fringe only
    bytes[8] = 255;           // and a red pixel that is wholly clear
    // Row 1 starts at byte 12 and its second pixel at 16, so its alpha is byte 19. The value 9 is
    // the lowest that counts as ink.
    bytes[3 * 4 + 4 + 3] = 9; // row 1, second pixel
    EXPECT_FALSE(rowHasInk(0, 3, bytes.data()));
    EXPECT_TRUE(rowHasInk(1, 3, bytes.data()));
}

TEST(ExportFileNamesTest, TitlesLoseOnlyTheCharactersFileSystemsRefuse)
{
    struct Case {
        const char* title;
        const char* name;
    };
    // Each refused character becomes its own dash, so ">|" yields two. Outer spaces are trimmed,
    // and a title with nothing left becomes "partition". Dots and accented letters stay.
    for (const Case& c :
         {Case{"A/B: C?", "A-B- C-"}, Case{"   ", "partition"}, Case{"", "partition"},
          Case{"  Blue in Green  ", "Blue in Green"}, Case{"v1.2 <live>|take", "v1.2 -live--take"},
          Case{"Ça plane pour moi", "Ça plane pour moi"}, Case{"a\\b*c\"d", "a-b-c-d"}}) {
        EXPECT_EQ(ExportFileNames::forTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.name))
            << c.title;
    }
}

TEST(ExportFileNamesTest, TheChosenPathKeepsTheFormatsExtension)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* kept;
    };
    // A recognised but different ending such as .txt or .midi is replaced, while other dots belong
    // to the name: "v1.2 live" gains .mid and keeps its own dot. Dots in a folder name or at the
    // start of a hidden file are not taken as extensions either.
    for (const Case& c :
         {Case{"/tmp/song.pdf", "pdf", "/tmp/song.pdf"}, Case{"/tmp/song", "pdf", "/tmp/song.pdf"},
          Case{"/tmp/song.txt", "pdf", "/tmp/song.pdf"},
          Case{"/tmp/song.xml", "musicxml", "/tmp/song.musicxml"},
          Case{"/tmp/song.midi", "mid", "/tmp/song.mid"}, Case{"/tmp/v1.2 live", "mid", "/tmp/v1.2 live.mid"},
          Case{"/tmp/a.b/song", "txt", "/tmp/a.b/song.txt"},
          Case{"/tmp/.hidden", "txt", "/tmp/.hidden.txt"}}) {
        EXPECT_EQ(
            ExportFileNames::keepingExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
            QString::fromUtf8(c.kept))
            << c.path;
    }
}

} // namespace
} // namespace qv
