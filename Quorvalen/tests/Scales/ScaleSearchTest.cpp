/*
 * Checks the scale picker's text search and the short texts for notes. Queries are folded before
 * matching, so the tests compare results of differently written queries instead of listing
 * expected scales. Results point into the scale library, which lets their order be read from the
 * addresses.
 */
#include "Scales/ScaleSearch.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "Scales/ScaleTexts.h"
#include "Shell/Localization/LocalizedNames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Turns the pointers into ids, which compare by value and are readable when a check fails.
std::vector<std::string> ids(const std::vector<const Scale*>& scales)
{
    std::vector<std::string> result;
    for (const Scale* scale : scales)
        result.push_back(scale->id);
    return result;
}

TEST(ScaleSearchTest, FoldingIgnoresCaseAccentsAndOuterBlanks)
{
    EXPECT_EQ(foldedForSearch(QStringLiteral("  Mélodique\t")), QStringLiteral("melodique"));
    EXPECT_EQ(foldedForSearch(QStringLiteral("ÉOLIEN")), foldedForSearch(QStringLiteral("eolien")));
    EXPECT_EQ(foldedForSearch(QStringLiteral(" \t ")), QString());
}

TEST(ScaleSearchTest, CapitalsAccentsAndBlanksFindTheSameScales)
{
    const auto lower = ids(searchScales(QStringLiteral("pentatonic")));
    // Without this, the comparisons below would also hold if nothing were ever found.
    EXPECT_FALSE(lower.empty());
    EXPECT_EQ(ids(searchScales(QStringLiteral("  PENTATONIC "))), lower);
    EXPECT_EQ(ids(searchScales(QStringLiteral("pentatönic"))), lower);
    // A query of blanks finds nothing; it does not list the whole library.
    EXPECT_TRUE(searchScales(QStringLiteral("   ")).empty());
    EXPECT_TRUE(searchScales(QStringLiteral("zzzz")).empty());
}

TEST(ScaleSearchTest, ACategoryNameListsItsScalesOnceInLibraryOrder)
{
    // Searching by the localized name keeps the test independent of the language in use.
    const std::string category = localizedName(ScaleCategory::bebop);
    const auto found = searchScales(QString::fromStdString(category));
    std::vector<std::string> expected;
    for (const Scale& scale : Scale::inCategory(ScaleCategory::bebop))
        expected.push_back(scale.id);
    auto listed = ids(found);
    for (const std::string& id : expected)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 1) << id;
    std::vector<std::size_t> positions;
    // The distance from the start of Scale::all() is the scale's library index; this needs the
    // results to point into that array.
    for (const Scale* scale : found)
        positions.push_back(static_cast<std::size_t>(scale - Scale::all().data()));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

TEST(ScaleTextsTest, TonicTitlesAndSpokenNotes)
{
    EXPECT_EQ(tonicTitle(0), "C");
    EXPECT_EQ(tonicTitle(10), "A♯/B♭");
    // Both name the same pitch class, as -3 + 12 = 9.
    EXPECT_EQ(spokenNoteName(-3), spokenNoteName(9));
}

} // namespace
} // namespace qv
