/*
 * Loads the key-to-text tables, settles on one active language and answers lookups from it, with
 * English behind it. The shared instance is built once from the application's resources and is
 * constant afterwards. `text` and the free functions at the end all rest on `translation`, which
 * decides what counts as translated.
 */
#include "Shell/Localization/Localizer.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <nlohmann/json.hpp>

// Qt resources of a static library must be initialised by name, outside any namespace.
static void initialiseApplicationResources()
{
    Q_INIT_RESOURCE(quorvalen);
}

namespace qv {

namespace {

// Checked against the file's size before anything is read, so an oversized table is never loaded
// into memory.
constexpr qint64 maximumTableSize = 16 * 1024 * 1024;

// Tries the full code, then only the part before the first dash: "zh-Hant-TW" falls to "zh"
// without trying "zh-Hant". An empty result means no table fits.
std::string matchLanguage(const std::map<std::string, Localizer::Table>& tables, const std::string& wanted)
{
    if (tables.count(wanted) != 0)
        return wanted;
    const auto dash = wanted.find('-');
    if (dash != std::string::npos && tables.count(wanted.substr(0, dash)) != 0)
        return wanted.substr(0, dash);
    return {};
}

} // namespace

Localizer::Localizer(std::map<std::string, Table> tables, const std::vector<std::string>& preferred)
    : tables_(std::move(tables))
{
    // Searches `tables_`, since the parameter has been moved from. When nothing matches, the
    // language code keeps its default "en", even if there is no such table.
    for (const auto& wanted : preferred) {
        if (auto code = matchLanguage(tables_, wanted); !code.empty()) {
            languageCode_ = std::move(code);
            return;
        }
    }
}

const Localizer& Localizer::shared()
{
    static const Localizer localizer = [] {
        // Must run before the folder is listed, or the resources of a static library may not be
        // registered and no table would be found.
        initialiseApplicationResources();
        std::map<std::string, Table> tables;
        const QDir folder(QStringLiteral(":/l10n"));
        // Dropping the five characters of ".json" leaves the language code: "pt-BR.json" becomes
        // "pt-BR".
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files))
            tables[name.chopped(5).toStdString()] = readTable(folder.filePath(name));
        std::vector<std::string> preferred;
        for (QString language : QLocale().uiLanguages())
            preferred.push_back(language.replace(QLatin1Char('_'), QLatin1Char('-')).toStdString());
        return Localizer(std::move(tables), preferred);
    }();
    return localizer;
}

Localizer::Table Localizer::readTable(const QString& filePath)
{
    QFile file(filePath);
    if (file.size() > maximumTableSize || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, a syntax error gives a discarded value, which is tested below.
    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    Table table;
    if (document.is_discarded() || !document.is_object())
        return table;
    for (const auto& [key, value] : document.items()) {
        // Values that aren't strings, such as nested objects, are skipped and the rest of the
        // table is kept.
        if (value.is_string())
            table.emplace(key, value.get<std::string>());
    }
    return table;
}

const std::string* Localizer::find(const Table& table, std::string_view key) const
{
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

std::optional<std::string> Localizer::translation(std::string_view key) const
{
    for (const std::string& code : {languageCode_, std::string("en")}) {
        const auto table = tables_.find(code);
        if (table == tables_.end())
            continue;
        // A text equal to its key doesn't end the search: English is still tried before the key is
        // reported as missing.
        if (const auto* text = find(table->second, key); text != nullptr && *text != key)
            return *text;
    }
    return std::nullopt;
}

std::string Localizer::text(std::string_view key) const
{
    return translation(key).value_or(std::string(key));
}

QString localized(std::string_view key)
{
    return QString::fromStdString(Localizer::shared().text(key));
}

QString localizedFormat(std::string_view key, const std::vector<FormatArgument>& arguments)
{
    return QString::fromStdString(formatLocalized(Localizer::shared().text(key), arguments));
}

} // namespace qv
