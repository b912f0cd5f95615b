/*
 * Checks the texts and numbers the shell shows for a given Localizer: names and descriptions of
 * models, counted messages and decimals. Tests build small in-memory tables to force one lookup
 * path at a time, except the counted message test, which loads the shipped tables.
 */
#include "Shell/Localization/LocalizedNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace qv {
namespace {

// With no tables every lookup misses, so what shows is the text built into the functions. Those
// texts are partly French although the language code falls back to "en".
const Localizer empty({}, {});

TEST(LocalizedNamesTest, WithoutTablesTheBuiltInTextsShow)
{
    EXPECT_EQ(localizedName(DisplayMode::notes, empty), "Notes");
    EXPECT_EQ(localizedName(DisplayMode::intervals, empty), "Intervalles");
    EXPECT_EQ(localizedName(DisplayMode::diatonicDegrees, empty), "Degrés diatoniques");
    EXPECT_EQ(localizedName(Tuning::halfStepDown(), empty), "1/2 ton en dessous");
    EXPECT_EQ(localizedName(ScaleCategory::modesMinorHarmonic, empty), "Modes min. harmonique");
    EXPECT_EQ(localizedDescription(allAmpModels[4], empty),
              "Britannique et gras. Saturation épaisse et médiums sales.");
    EXPECT_EQ(preferredLanguageCode(empty), "en");
}

TEST(LocalizedNamesTest, TranslationsWinUnlessEqualToTheirKey)
{
    // "category.blues" maps to itself and so counts as missing: the expected "Blues" is the
    // built-in text, not the table's.
    const Localizer localizer({{"en",
                                {{"tuning.halfStepDown", "Half step down"},
                                 {"category.blues", "category.blues"},
                                 {"amp.model.thunder.description", "Vintage tube."},
                                 {"displaymode.notes", "Note names"}}}},
                              {"en"});
    EXPECT_EQ(localizedName(Tuning::halfStepDown(), localizer), "Half step down");
    EXPECT_EQ(localizedName(ScaleCategory::blues, localizer), "Blues");
    EXPECT_EQ(localizedDescription(allAmpModels[0], localizer), "Vintage tube.");
    EXPECT_EQ(localizedName(DisplayMode::notes, localizer), "Note names");
}

TEST(LocalizedNamesTest, PluralVariantsFallBackToOtherThenTheKey)
{
    // Polish puts 1 in "one", 3 in "few" and 5 in "many". "plain" has no plural variant in either
    // table, so its count ends at the bare key, found in the English table.
    const Localizer polish({{"pl",
                             {{"scores.beats.one", "%lld takt"},
                              {"scores.beats.few", "%lld takty"},
                              {"scores.beats.other", "%lld taktu"}}},
                            {"en", {{"scores.beats.other", "%lld beats"}, {"plain", "%lld things"}}}},
                           {"pl"});
    EXPECT_EQ(localizedCount("scores.beats", 1, polish), "1 takt");
    EXPECT_EQ(localizedCount("scores.beats", 3, polish), "3 takty");
    EXPECT_EQ(localizedCount("scores.beats", 5, polish), "5 taktu"); // "many" missing: "other"
    EXPECT_EQ(localizedCount("plain", 2, polish), "2 things");

    const Localizer english({{"en", {{"scores.beats.other", "%lld beats"}}}}, {"en"});
    // Looking up one variant does not itself fall back to "other"; a missing one gives nullopt,
    // and the fallback shows only through localizedCount.
    EXPECT_EQ(localizedPluralVariant(PluralCategory::few, "scores.beats", english), std::nullopt);
    EXPECT_EQ(localizedPluralVariant(PluralCategory::other, "scores.beats", english), "%lld beats");
}

// A counted message with more to say than its count, in the shipped tables of both languages.
TEST(LocalizedNamesTest, CountedMessagesTakeMoreArgumentsAfterTheCount)
{
    // The count fills the first placeholder and also picks the singular or plural text; the extra
    // argument fills the next one.
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {
        {"en", 1, "1 song uses a meter the band cannot play yet:\nOdd (5/8)"},
        {"en", 2, "2 songs use a meter the band cannot play yet:\nOdd (5/8)"},
        {"fr", 1, "1 morceau utilise une mesure que le groupe ne sait pas encore jouer :\nOdd (5/8)"},
        {"fr", 2, "2 morceaux utilisent une mesure que le groupe ne sait pas encore jouer :\nOdd (5/8)"},
    };
    for (const auto& [language, count, expected] : cases) {
        // The ":/" path reads from Qt's compiled-in resources, so this test needs them linked into
        // its binary.
        const Localizer shipped(
            {{language, Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(QLatin1String(language)))}},
            {language});
        EXPECT_EQ(localizedCount("backing.import.refused", count, {std::string("Odd (5/8)")}, shipped),
                  expected);
    }
}

// A shown number takes the mark of the language the app speaks, whatever the system's locale.
TEST(LocalizedNamesTest, DecimalsTakeTheAppLanguagesMark)
{
    const Localizer french({{"fr", {{"nav.tuner", "Accordeur"}}}}, {"fr"});
    const Localizer english({{"en", {{"nav.tuner", "Tuner"}}}}, {"en"});
    // The rows pin the rounding: 0.25 at one decimal goes up to 0.3, though printf-style rounding
    // of that exact tie gives 0.2. -0.04 rounds to zero and loses its minus sign, and 1234.5 gets
    // no thousands separator.
    const struct {
        double value;
        int decimals;
        const char* french;
        const char* english;
    } cases[] = {
        {1, 2, "1,00", "1.00"},   {-2.5, 1, "-2,5", "-2.5"},       {0.25, 1, "0,3", "0.3"},
        {-0.04, 1, "0,0", "0.0"}, {1234.5, 1, "1234,5", "1234.5"}, {7, 0, "7", "7"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(decimalText(each.value, each.decimals, french), QString::fromUtf8(each.french))
            << each.value;
        EXPECT_EQ(decimalText(each.value, each.decimals, english), QString::fromUtf8(each.english))
            << each.value;
    }
    // For a value that is not a number only a non-empty text is required; its wording is left
    // open.
    EXPECT_FALSE(decimalText(std::nan(""), 1, french).isEmpty());
}

} // namespace
} // namespace qv
