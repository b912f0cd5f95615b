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
    EXPECT_TRUE(BrandFonts::registerFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(BrandType::family));
    EXPECT_TRUE(QFontDatabase::families().contains(BrandType::musicFamily));
    const auto licence = BrandFonts::licenseText();
    ASSERT_TRUE(licence.has_value());
    EXPECT_NE(licence->find("Open Font License"), std::string::npos);
}

// A missing font is no reason to stop: registration says so and text is drawn in
// a substitute.
TEST(BrandFonts, MissingFilesAreReportedNotFatal)
{
    const char* const missing[] = {":/qv/fonts/NoSuchFace.otf"};
    EXPECT_FALSE(BrandFonts::addFontFiles(missing, ":/qv/fonts/NoSuchFallback.ttf"));
    const char* const present[] = {":/qv/fonts/Inter-Regular.otf"};
    EXPECT_TRUE(BrandFonts::addFontFiles(present, ":/qv/fonts/NoSuchFallback.ttf"));
    QFont substitute = BrandType::font(13, QFont::Normal);
    substitute.setFamilies({QStringLiteral("No Such Family")});
    EXPECT_FALSE(QFontInfo(substitute).family().isEmpty());
}

TEST(BrandFonts, InterfaceFontIsSizedInPixelsWithMusicSignFallback)
{
    const QFont font = BrandType::font(BrandType::body());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(QFontInfo(font).family(), BrandType::family);
    // The double sharp and the clefs come from the bundled fallback.
    for (char32_t sign : {U'\U0001D12A', U'\U0001D12B', U'\U0001D11E', U'\U0001D122', U'♭', U'♯', U'♮'}) {
        EXPECT_TRUE(QFontMetrics(QFont(BrandType::musicFamily)).inFontUcs4(sign)) << static_cast<int>(sign);
    }
}

TEST(BrandWeights, RawValuesAreExact)
{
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
        EXPECT_EQ(font.pixelSize(), static_cast<int>(style.size)) << style.id;
        EXPECT_NEAR(font.letterSpacing(), style.tracking, 1.0 / 64) << style.id;
    }
    EXPECT_DOUBLE_EQ(BrandType::label().tracking, 1.2);
    EXPECT_EQ(BrandType::tabTitle().weight, BrandWeight::semibold);
}

} // namespace
} // namespace qv
