/*
 * Checks which text key and which number refusalText picks for the failures of the MusicXML, MIDI
 * and ASCII exports. The first expectations run against a made-up table in which each text is its
 * own key followed by a number slot, so that a result such as "export.refusal.notWritten 0" shows
 * both the key looked up and the number put in. The last ones use an empty table and the shipped
 * English one, to cover the fallback and the real wording.
 */
#include "ScoreExport/ExportRefusals.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using XML = MusicXMLExport::Failure;
using MIDI = MIDIExport::Failure;
using ASCII = ASCIITabExport::Failure;

// A table whose every text names its key, so that a refusal shows which key it used.
Localizer namingKeys(const std::string& language)
{
    Localizer::Table table;
    // A refusal whose key is absent here cannot come out as its key and number, so a new kind
    // needs its key in this list before it gets a case below.
    for (const char* key : {"export.refusal.tupletAcrossBarLine", "export.refusal.notWritten",
                            "export.refusal.empty", "export.refusal.unrepresentableDurations",
                            "export.refusal.resolutionTooFine", "export.refusal.unrepresentableTempo",
                            "export.refusal.tooManyColumns", "export.refusal.ascii.notWritten",
                            "export.refusal.unplayable.one", "export.refusal.unplayable.other"})
        table[key] = std::string(key) + " %lld";
    // The same language names the table and fills the second argument, so "en" and "fr" localizers
    // differ in their plural rule and not in their texts.
    return Localizer({{language, table}}, {language});
}

TEST(ExportRefusalsTest, EachRefusalHasItsKeyAndItsNumber)
{
    const Localizer keys = namingKeys("en");
    // Kinds built without a number are expected to show 0. The three formats share one key for
    // empty, while ASCII has its own for two kinds: its resolutionTooFine with 96 comes out as
    // "tooManyColumns 96".
    const std::pair<QString, QString> cases[] = {
        {refusalText(XML{XML::Kind::tupletAcrossBarLine, 7}, keys), "export.refusal.tupletAcrossBarLine 7"},
        {refusalText(XML{XML::Kind::notWritten}, keys), "export.refusal.notWritten 0"},
        {refusalText(XML{XML::Kind::empty}, keys), "export.refusal.empty 0"},
        {refusalText(XML{XML::Kind::unrepresentableDurations}, keys),
         "export.refusal.unrepresentableDurations 0"},
        {refusalText(MIDI{MIDI::Kind::resolutionTooFine, 40000}, keys),
         "export.refusal.resolutionTooFine 40000"},
        {refusalText(MIDI{MIDI::Kind::empty}, keys), "export.refusal.empty 0"},
        {refusalText(MIDI{MIDI::Kind::unrepresentableTempo}, keys), "export.refusal.unrepresentableTempo 0"},
        {refusalText(ASCII{ASCII::Kind::resolutionTooFine, 96}, keys), "export.refusal.tooManyColumns 96"},
        {refusalText(ASCII{ASCII::Kind::notWritten}, keys), "export.refusal.ascii.notWritten 0"},
        {refusalText(ASCII{ASCII::Kind::empty}, keys), "export.refusal.empty 0"},
    };
    for (const auto& [shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

TEST(ExportRefusalsTest, TheUnplayableRefusalFollowsTheLanguagesPluralRule)
{
    const Localizer english = namingKeys("en");
    const Localizer french = namingKeys("fr");
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 1}, english), "export.refusal.unplayable.one 1");
    // Zero is the count that tells the two rules apart: English puts it under other, French under
    // one.
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 0}, english), "export.refusal.unplayable.other 0");
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 0}, french), "export.refusal.unplayable.one 0");
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 3}, french), "export.refusal.unplayable.other 3");

    // No table: the writer's French text, except the counted refusal, which shows its key.
    const Localizer empty({{"en", {}}}, {"en"});
    EXPECT_EQ(refusalText(MIDI{MIDI::Kind::unrepresentableTempo}, empty),
              QString::fromStdString(MIDI{MIDI::Kind::unrepresentableTempo}.message()));
    // The key shown is the bare one, with neither the plural ending nor the 4.
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 4}, empty), "export.refusal.unplayable");

    // The shipped English table counts in English.
    const Localizer shipped({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    // One and three together check that the verb changes with the noun: "note fits", "notes fit".
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 1}, shipped),
              "1 note fits on no string in this tuning.");
    EXPECT_EQ(refusalText(ASCII{ASCII::Kind::unplayable, 3}, shipped),
              "3 notes fit on no string in this tuning.");
}

} // namespace
} // namespace qv
