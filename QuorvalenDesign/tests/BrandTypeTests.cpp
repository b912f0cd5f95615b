/*
 * Checks the design's typography from the font files up: registration and licence text, then the
 * fonts built from the bundled families, then the weights, text styles and line breaking that rest
 * on them. Fonts live in Qt's application-wide database, so what one test registers stays there
 * for those after it. The first test calls registerFonts itself; the later ones use the families
 * without that call and need them to be available by then. Sizes are compared in pixels, widths
 * through font metrics.
 */
#include "QuorvalenDesign/BrandType.h"

#include "FontFiles.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(BrandFonts, RegisterTwiceSucceedsAndFamiliesExist)
{
    EXPECT_TRUE(BrandFonts::registerFonts());
    // The second call finds the fonts already in the database and must still report success, so
    // callers need not keep track of who registered first.
    EXPECT_TRUE(BrandFonts::registerFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(BrandType::family));
    EXPECT_TRUE(QFontDatabase::families().contains(BrandType::musicFamily));
    const auto licence = BrandFonts::licenseText();
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(licence.has_value());
    EXPECT_NE(licence->find("Open Font License"), std::string::npos);
    // The licences themselves, not the packaging's header.
    for (const char* header : {"Format:", "Upstream-Name:", "Files:", "Copyright:"})
        EXPECT_EQ(licence->find(header), std::string::npos) << header;
}

TEST(BrandFonts, CopyrightFilesGiveTheLicencesTheFontsUse)
{
    // Two file groups with a licence each: the first covers the font, the second the packaging
    // under debian/. Only the licence named by the first may come through.
    const std::string copyright = "Format: https://example.org/copyright-format/1.0/\n"
                                  "Upstream-Name: face\n\n"
                                  "Files: *\nCopyright: 2020 Someone\nLicense: OFL-1.1\n\n"
                                  "Files: debian/*\nCopyright: 2021 Packager\nLicense: GPL-2+\n\n"
                                  "License: OFL-1.1\n First paragraph\n goes on.\n .\n Second.\n\n"
                                  "License: GPL-2+\n Packaging terms.\n";
    // The licence's name becomes a heading followed by a blank line. In the body the one leading
    // space of each line goes, a lone dot turns into an empty line, and no newline is left at the
    // end.
    EXPECT_EQ(BrandFonts::licencesOfCopyrightFile(copyright),
              "OFL-1.1\n\nFirst paragraph\ngoes on.\n\nSecond.");
}

// A missing font is no reason to stop: registration says so and text is drawn in
// a substitute.
TEST(BrandFonts, MissingFilesAreReportedNotFatal)
{
    const char* const missing[] = {":/qv/fonts/NoSuchFace.otf"};
    EXPECT_FALSE(BrandFonts::addFontFiles(missing, ":/qv/fonts/NoSuchFallback.ttf"));
    // The fallback is missing in both calls, so the change from false to true comes from the
    // listed file alone.
    const char* const present[] = {":/qv/fonts/Inter-Regular.otf"};
    EXPECT_TRUE(BrandFonts::addFontFiles(present, ":/qv/fonts/NoSuchFallback.ttf"));
    QFont substitute = BrandType::font(13, QFont::Normal);
    // Replaces the whole family list, so that no bundled family is left to match and Qt has to
    // pick a substitute.
    substitute.setFamilies({QStringLiteral("No Such Family")});
    EXPECT_FALSE(QFontInfo(substitute).family().isEmpty());
}

TEST(BrandFonts, InterfaceFontIsSizedInPixelsWithMusicSignFallback)
{
    const QFont font = BrandType::font(BrandType::body());
    // pixelSize() is -1 for a font sized in points, so this proves the unit as well as the number.
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(QFontInfo(font).family(), BrandType::family);
    // The double sharp and the clefs come from the bundled fallback.
    for (char32_t sign : {U'\U0001D12A', U'\U0001D12B', U'\U0001D11E', U'\U0001D122', U'♭', U'♯', U'♮'}) {
        // The clefs and double accidentals lie above U+FFFF, where one QChar cannot hold them,
        // hence the UCS-4 query.
        EXPECT_TRUE(QFontMetrics(QFont(BrandType::musicFamily)).inFontUcs4(sign)) << static_cast<int>(sign);
    }
}

// The interface font's own digits differ in width, so a changing reading would
// shift; with monospaced digits every digit of every weight takes one advance,
// while letters stay the interface font's.
TEST(BrandFonts, MonospacedDigitsAreOneWidthInEveryWeight)
{
    const QString ones(10, QLatin1Char('1'));
    const QString zeros(10, QLatin1Char('0'));
    const QFont plain = BrandType::font(88, QFont::Black);
    // Ten digits add up the difference: 50 pixels in all means that a zero is more than 5 pixels
    // wider than a one at this size.
    EXPECT_GT(QFontMetricsF(plain).horizontalAdvance(zeros),
              QFontMetricsF(plain).horizontalAdvance(ones) + 50);
    for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::Black}) {
        const QFont tabular = BrandType::monospacedDigits(BrandType::font(88, weight));
        const QFontMetricsF metrics(tabular);
        const double width = metrics.horizontalAdvance(QStringLiteral("0"));
        for (QChar digit : QStringLiteral("123456789"))
            EXPECT_NEAR(metrics.horizontalAdvance(digit), width, 0.01) << weight << " " << digit.toLatin1();
        // Ten digits may drift ten times as far as one, so 0.1 here matches the 0.01 allowed for a
        // single digit above.
        EXPECT_NEAR(metrics.horizontalAdvance(ones), metrics.horizontalAdvance(zeros), 0.1) << weight;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("dB")),
                         QFontMetricsF(BrandType::font(88, weight)).horizontalAdvance(QStringLiteral("dB")));
        // Switching the digits must not lose the size or weight of the font passed in.
        EXPECT_EQ(tabular.pixelSize(), 88);
        EXPECT_EQ(tabular.weight(), weight);
    }
}

TEST(BrandWeights, RawValuesAreExact)
{
    // Raw names match by exact case, and a weight known to QFont, such as black, is still refused
    // when the design has none by that name.
    EXPECT_EQ(brandWeightFromRaw("semibold"), BrandWeight::semibold);
    EXPECT_FALSE(brandWeightFromRaw("Bold").has_value());
    EXPECT_FALSE(brandWeightFromRaw("black").has_value());
    EXPECT_EQ(numericValue(BrandWeight::regular), 400);
    EXPECT_EQ(numericValue(BrandWeight::bold), 700);
}

TEST(BrandTextStyles, SixStylesAndOnlyTheLabelIsCapitalised)
{
    const auto& styles = BrandType::all();
    ASSERT_EQ(styles.size(), 6u);
    for (const BrandTextStyle& style : styles) {
        const QString shown = BrandType::styledText(style, "Section");
        EXPECT_EQ(shown, style.id == "label" ? "SECTION" : "Section") << style.id;
        const QFont font = BrandType::textFont(style);
        // QFont takes whole pixels, so the style's size is cut to an integer before comparing.
        EXPECT_EQ(font.pixelSize(), static_cast<int>(style.size)) << style.id;
        // Qt keeps letter spacing in steps of 1/64 pixel. The label's 1.2 falls between 76/64 =
        // 1.1875 and 77/64 = 1.203, and either is within the tolerance.
        EXPECT_NEAR(font.letterSpacing(), style.tracking, 1.0 / 64) << style.id;
    }
    EXPECT_DOUBLE_EQ(BrandType::label().tracking, 1.2);
    EXPECT_EQ(BrandType::tabTitle().weight, BrandWeight::semibold);
}

// A text longer than two lines keeps its first line whole and ends the second in
// an ellipsis; a short one is left as it is.
TEST(BrandTextStyles, ElidedLinesKeepAtMostTheirCount)
{
    const QFont font = BrandType::font(BrandType::caption());
    const QString text =
        QStringLiteral("Quatre cordes · 120 mesures · 4/4 · Do majeur · Grille de 32 accords");
    // The lines come back as one string joined by newlines; 120 is the width in pixels and 2 the
    // most lines allowed.
    const QStringList lines = BrandType::elidedLines(text, font, 120, 2).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(text.startsWith(lines[0]));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), 120);
    // Equality also rules out an added ellipsis or newline.
    EXPECT_EQ(BrandType::elidedLines(QStringLiteral("4/4"), font, 120, 2), QStringLiteral("4/4"));
}

} // namespace
} // namespace qv
