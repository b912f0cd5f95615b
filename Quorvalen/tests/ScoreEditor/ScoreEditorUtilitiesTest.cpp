/*
 * Checks two unrelated helpers, the short text for decimal numbers and the stored state of the
 * editor's tool panels. The number tests pass the decimal mark directly or take it from a
 * Localizer, and the panel test works on a defaults file in a temporary folder.
 */
#include "ScoreEditor/ScoreToolSettings.h"
#include "ScoreWidgets/CompactDecimal.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

TEST(CompactDecimalTest, ThreeDecimalsWithoutTrailingZeros)
{
    // Rounding comes before trimming: 0.0004 becomes 0.000 and then "0", 0.1004 becomes 0.100 and
    // then "0.1". Zeros before the mark stay, as in "10".
    const std::vector<std::pair<double, QString>> cases = {
        {2.5, QStringLiteral("2.5")},       {3, QStringLiteral("3")},        {0.125, QStringLiteral("0.125")},
        {1234.5, QStringLiteral("1234.5")}, {0.0004, QStringLiteral("0")},   {-1.25, QStringLiteral("-1.25")},
        {10, QStringLiteral("10")},         {0.1004, QStringLiteral("0.1")},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatCompactDecimal(value, QStringLiteral(".")), text) << value;
    EXPECT_EQ(formatCompactDecimal(2.5, QStringLiteral(",")), QStringLiteral("2,5"));
    EXPECT_EQ(formatCompactDecimal(std::numeric_limits<double>::infinity(), QStringLiteral(",")),
              QStringLiteral("inf"));
    // By default the mark of the app's language, not of the system's locale.
    const Localizer french({{"fr", {{"nav.tuner", "Accordeur"}}}}, {"fr"});
    const Localizer english({{"en", {{"nav.tuner", "Tuner"}}}}, {"en"});
    EXPECT_EQ(formatCompactDecimal(2.5, french), QStringLiteral("2,5"));
    EXPECT_EQ(formatCompactDecimal(2.5, english), QStringLiteral("2.5"));
}

TEST(ScoreToolSettingsTest, ClosingAPanelHidesItsToolAndKeepsItsPlace)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    using Tool = ScoreToolSettings::Tool;
    // Nothing is stored yet, so these are the built-in defaults, which differ by tool.
    EXPECT_TRUE(ScoreToolSettings::isShown(defaults, Tool::palette));
    EXPECT_FALSE(ScoreToolSettings::isShown(defaults, Tool::grid));
    ScoreToolSettings::setDocked(defaults, Tool::fretboard, true);
    // Shown and docked are stored apart, so hiding the tool leaves its docked place for the next
    // opening.
    defaults.setBoolean(ScoreToolSettings::isShownKey(Tool::fretboard), false);
    EXPECT_FALSE(ScoreToolSettings::isShown(defaults, Tool::fretboard));
    EXPECT_TRUE(ScoreToolSettings::isDocked(defaults, Tool::fretboard));
    EXPECT_FALSE(ScoreToolSettings::isDocked(defaults, Tool::palette));
}

} // namespace
} // namespace qv
