#include "Shell/Localization/Localizer.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Theory/ScaleCategory.h"
#include "Shell/Localization/LocalizedNames.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

Localizer makeLocalizer(const std::vector<std::string>& preferred)
{
    std::map<std::string, Localizer::Table> tables;
    tables["en"] = {{"nav.tuner", "Tuner"}, {"same", "same"}, {"only.en", "English only"}};
    tables["fr"] = {{"nav.tuner", "Accordeur"}, {"same", "same"}};
    tables["pt-BR"] = {{"nav.tuner", "Afinador"}};
    return Localizer(std::move(tables), preferred);
}

TEST(LocalizerTest, ChoosesTheFirstPreferredLanguageThatShips)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"fr-CA", "en"}, "fr"}, {{"de", "pt-BR"}, "pt-BR"}, {{"pt-PT"}, "en"}, {{}, "en"}, {{"de"}, "en"},
    };
    for (const auto& [preferred, expected] : cases)
        EXPECT_EQ(makeLocalizer(preferred).languageCode(), expected);
}

TEST(LocalizerTest, LooksUpActiveTableThenEnglishThenGivesTheKey)
{
    const Localizer localizer = makeLocalizer({"fr"});
    EXPECT_EQ(localizer.text("nav.tuner"), "Accordeur");
    EXPECT_EQ(localizer.text("only.en"), "English only");
    EXPECT_EQ(localizer.text("missing.key"), "missing.key");
    // A text equal to its key counts as missing.
    EXPECT_EQ(localizer.translation("same"), std::nullopt);
    EXPECT_EQ(localizer.translation("missing.key"), std::nullopt);
}

TEST(LocalizerTest, ShippedTablesAreWellFormed)
{
    for (const char* code : {"en", "fr"}) {
        const auto table = Localizer::readTable(
            QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/%1.json").arg(QString::fromLatin1(code)));
        EXPECT_FALSE(table.empty()) << code;
    }
    EXPECT_EQ(Localizer::shared().text("Quorvalen"), "Quorvalen");
}

// The scale library's names, descriptions and tips are translated in every table,
// so that no language falls back to another one's text for a scale.
TEST(LocalizerTest, ShippedTablesNameEveryLibraryScaleAndCategory)
{
    for (const char* code : {"en", "fr"}) {
        const auto table = Localizer::readTable(
            QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/%1.json").arg(QString::fromLatin1(code)));
        std::set<std::string> missing;
        for (const Scale& scale : Scale::all()) {
            // Keys are made of the id without its spaces ("pentatonicMan Gong").
            std::string base = "scale." + scale.id;
            std::erase(base, ' ');
            for (const char* suffix : {"", ".description", ".tips"}) {
                if (const std::string key = base + suffix; table.count(key) == 0)
                    missing.insert(key);
            }
        }
        for (const ScaleCategory category : allScaleCategories()) {
            if (const std::string key = "category." + std::string(rawValue(category)); table.count(key) == 0)
                missing.insert(key);
        }
        EXPECT_TRUE(missing.empty()) << code << " lacks " << missing.size() << " texts, first "
                                     << (missing.empty() ? "" : *missing.begin());
    }
}

// Every key the application and the design controls look up with a literal key
// has a text in every shipped language.
TEST(LocalizerTest, EveryKeyUsedInCodeHasAnEnglishAndAFrenchText)
{
    const QRegularExpression lookup(
        QStringLiteral(R"re(\b(?:localized|localizedFormat|localizedKey|localizedCount|PlaceholderView|)re"
                       R"re(placeholderWindow|DesignText::text|DesignText::format)\(\s*"([^"]+)")re"));
    std::map<std::string, std::string> used;
    for (const char* folder : {QV_SOURCE_DIR "/Quorvalen/src", QV_SOURCE_DIR "/QuorvalenDesign/src"}) {
        QDirIterator files(QString::fromUtf8(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(file.readAll());
            for (const auto& match : lookup.globalMatch(source))
                used.emplace(match.captured(1).toStdString(), files.fileName().toStdString());
        }
    }
    for (const char* code : {"en", "fr"}) {
        const auto table = Localizer::readTable(
            QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/%1.json").arg(QString::fromLatin1(code)));
        std::string list;
        for (const auto& [key, fileName] : used) {
            if (table.count(key) == 0)
                list += "\n  " + key + " (" + fileName + ")";
        }
        EXPECT_TRUE(list.empty()) << "keys without a text in " << code << ":" << list;
    }
}

// Keys built at run time (style names, quick-help topics) escape the search above:
// French carries every English key, so no French screen falls back to English.
TEST(LocalizerTest, FrenchHasEveryEnglishKey)
{
    const auto read = [](const char* code) {
        return Localizer::readTable(
            QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/%1.json").arg(QString::fromLatin1(code)));
    };
    const auto english = read("en");
    const auto french = read("fr");
    std::string list;
    for (const auto& [key, text] : english) {
        if (french.count(key) == 0)
            list += "\n  " + key;
    }
    EXPECT_TRUE(list.empty()) << "keys without a French text:" << list;
}

// The French texts speak to the user as "vous" everywhere: no "tu", "toi" or "t'", and no
// familiar imperative with its pronoun ("Joue-la", "Apprends-la"; "Jouez-la" is the form).
TEST(LocalizerTest, FrenchSaysVousEverywhere)
{
    const QRegularExpression familiar(
        QStringLiteral(R"re((?<![\w'’])(tu|toi|t['’])(?!\w)|\b(?!faites-)\w+[es]-(le|la|les|moi)\b)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const auto french =
        Localizer::readTable(QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/fr.json"));
    std::string list;
    for (const auto& [key, text] : french) {
        if (const auto match = familiar.match(QString::fromStdString(text)); match.hasMatch())
            list += "\n  " + key + ": " + match.captured().toStdString();
    }
    EXPECT_TRUE(list.empty()) << "French texts that say tu:" << list;
}

// A help row reads its title, then what it does: the second text never begins by naming the
// first again ("Scales — Scales: explore…"), in any language.
TEST(LocalizerTest, HelpRowsDoNotRepeatTheirTitleInWhatTheyDo)
{
    for (const char* language : {"en", "fr"}) {
        const auto table = Localizer::readTable(QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/")
                                                + QString::fromLatin1(language) + QStringLiteral(".json"));
        for (const auto& [key, title] : table) {
            if (!key.ends_with(".cmd"))
                continue;
            const auto effect = table.find(key.substr(0, key.size() - 4) + ".fx");
            if (effect != table.end() && !title.empty()) {
                EXPECT_FALSE(effect->second.starts_with(title + ":")
                             || effect->second.starts_with(title + " :"))
                    << language << " " << key << ": " << effect->second;
            }
        }
    }
}

// A count of one is singular in French, whose "one" holds 0 and 1 too.
TEST(LocalizerTest, CountedMessagesOfTheScoresAndPluginsTakeTheCountsNumber)
{
    const Localizer french(
        {{"fr", Localizer::readTable(QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/fr.json"))}},
        {"fr"});
    const struct {
        const char* key;
        std::int64_t count;
        std::vector<FormatArgument> more;
        const char* expected;
    } cases[] = {
        {"plugins.rack.count", 1, {std::int64_t{3}}, "1 actif sur 3"},
        {"plugins.rack.count", 2, {std::int64_t{3}}, "2 actifs sur 3"},
        {"plugins.detected", 1, {}, "1 plug-in détecté"},
        {"plugins.detected", 12, {}, "12 plug-ins détectés"},
        {"partitions.grid.count", 1, {}, "1 accord dans la grille"},
        {"partitions.grid.count", 12, {}, "12 accords dans la grille"},
        {"scores.import.track.strings", 1, {}, "1 corde"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localizedCount(c.key, c.count, c.more, french), c.expected) << c.key << " " << c.count;
}

} // namespace
} // namespace qv
