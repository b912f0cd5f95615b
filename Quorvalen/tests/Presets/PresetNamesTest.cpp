/*
 * Checks how a free preset name is found: trim, fall back to the default name, then apply the copy
 * form until no existing name matches, ignoring case. It also covers copy forms that lack a usable
 * placeholder, where the search must still end. The last test reads the translation tables from
 * the resources to confirm that their name formats keep "%@".
 */
#include "Presets/PresetNames.h"
#include "Shell/Localization/Localizer.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

const PresetNameForms forms{"My board", "%@ copy"};

TEST(PresetNames, TrimsFallsBackToTheDefaultAndNestsTheCopyFormIgnoringCase)
{
    struct Case {
        std::string name;
        std::vector<std::string> existing;
        std::string expected;
    };
    // In the third row "Clean" is taken by "CLEAN" and "Clean copy" by "clean COPY", so the form
    // is applied again and gives "Clean copy copy". The default name goes through the same search,
    // as "My board copy" shows.
    const Case cases[] = {
        {"  Clean \n", {}, "Clean"},
        {"Clean", {"clean"}, "Clean copy"},
        {"Clean", {"CLEAN", "clean COPY"}, "Clean copy copy"},
        {" \t ", {}, "My board"},
        {"", {"my board"}, "My board copy"},
        {"Élan", {"élan"}, "Élan copy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uniquePresetName(c.name, c.existing, forms), c.expected) << c.name;
    // Without trimming, the leading space makes " Warm" different from "warm", so it is free and
    // returned as given.
    EXPECT_EQ(uniqueUntrimmedName(" Warm", {"warm"}, forms), " Warm");
}

TEST(PresetNames, TheSearchEndsWhenATranslationLostItsPlaceholder)
{
    // "Copy" has no place for the name, so a plain " copy" suffix is used instead of losing the
    // name.
    const PresetNameForms broken{"Board", "Copy"};
    EXPECT_EQ(copyName("Clean", broken), "Clean copy");
    EXPECT_EQ(uniquePresetName("Clean", {"clean", "clean copy"}, broken), "Clean copy copy");

    // A format that gives the same text whatever it is given cannot be fixed by nesting.
    const PresetNameForms constant{"Board", "%@"};
    // Nesting "%@" gives "Clean" for ever, so the search counts instead: "clean 2" is taken and 3
    // is the first free number.
    EXPECT_EQ(uniquePresetName("Clean", {"clean", "clean 2"}, constant), "Clean 3");
}

TEST(PresetNames, EveryShippedTableKeepsThePlaceholderOfItsNameFormats)
{
    const QDir folder(":/l10n");
    const QStringList files = folder.entryList({"*.json"});
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const Localizer::Table table = Localizer::readTable(folder.filePath(file));
        for (const char* key :
             {"partitions.copy", "presets.file.conflict.title", "presets.file.missingPlugins",
              "pedalwindow.board.preset.deleteConfirm", "presets.menu.update", "presets.menu.rename",
              "presets.menu.deleteNamed", "presets.menu.exportNamed", "presets.delete.message",
              "presets.overwrite.message", "a11y.presets.rename", "a11y.presets.delete"}) {
            const auto text = table.find(key);
            // A table may omit a key; the check applies to the texts it does contain.
            if (text != table.end()) {
                EXPECT_NE(text->second.find("%@"), std::string::npos) << file.toStdString() << " " << key;
            }
        }
    }
}

} // namespace
} // namespace qv
