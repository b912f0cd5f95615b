#pragma once

#include "Shell/Localization/LocalizedFormat.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The application's localisation tables: one JSON object of key -> text per
// language. A key is looked up in the preferred language's table, then in the
// English one; a key found in neither comes back unchanged, and a text equal to
// its key counts as missing (callers then show their built-in text).
// [main thread]
class Localizer {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Tables by language code ("en", "fr", "pt-BR"); `preferred` lists the user's
    // languages, most wanted first, and picks the active table among `tables`.
    Localizer(std::map<std::string, Table> tables, const std::vector<std::string>& preferred);

    // The tables shipped with the application (resources ":/l10n/<code>.json"),
    // chosen by the user's interface languages. Built on first use.
    static const Localizer& shared();

    // Reads one table file; an unreadable or malformed file gives an empty table.
    static Table readTable(const QString& filePath);

    // The language code of the active table: the first preferred language that
    // has a table ("fr" for "fr-CA" when only "fr" ships), else "en".
    const std::string& languageCode() const { return languageCode_; }

    // The text of `key`, or the key itself when no table has it.
    std::string text(std::string_view key) const;
    // The text of `key` only when it is translated (differs from the key).
    std::optional<std::string> translation(std::string_view key) const;

private:
    const std::string* find(const Table& table, std::string_view key) const;

    std::map<std::string, Table> tables_;
    std::string languageCode_ = "en";
};

// The shared localiser's text for `key`, as a QString for the views.
QString localized(std::string_view key);
// The shared localiser's format for `key`, filled with the arguments.
QString localizedFormat(std::string_view key, const std::vector<FormatArgument>& arguments);

} // namespace qv
