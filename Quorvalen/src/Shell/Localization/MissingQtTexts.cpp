/*
 * Answers Qt's translation requests for a few fixed texts from the app's tables. The constructor
 * does all the lookups, so `translate` only reads `texts_` and never touches the localiser.
 */
#include "Shell/Localization/MissingQtTexts.h"

#include "Shell/Localization/Localizer.h"

#include <array>
#include <cstring>
#include <string_view>

namespace qv {

namespace {

struct QtText {
    // String literals, which live as long as the program: `texts_` keeps these pointers without
    // copying the characters.
    const char* context;
    const char* source;
    std::string_view key;
};

// Windows and macOS words ("File Folder", "Alias") never show on Linux.
constexpr std::array qtTexts{
    QtText{"QAbstractFileIconProvider", "Folder", "qt.fileType.folder"},
    QtText{"QAbstractFileIconProvider", "Drive", "qt.fileType.drive"},
    QtText{"QAbstractFileIconProvider", "Shortcut", "qt.fileType.shortcut"},
    QtText{"QAbstractFileIconProvider", "Unknown", "qt.fileType.unknown"},
};

} // namespace

MissingQtTexts::MissingQtTexts(const Localizer& localizer)
{
    for (const QtText& text : qtTexts) {
        // Untranslated texts are left out, so `isEmpty` is true when there is nothing to offer.
        if (const std::optional<std::string> translated = localizer.translation(text.key))
            texts_.push_back({text.context, text.source, QString::fromStdString(*translated)});
    }
}

QString MissingQtTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                                  int /*n*/) const
{
    if (context == nullptr || sourceText == nullptr)
        return {};
    // Asked for every text Qt translates: compared without making strings.
    for (const Text& text : texts_) {
        if (std::strcmp(text.source, sourceText) == 0 && std::strcmp(text.context, context) == 0)
            return text.translation;
    }
    // A null string tells Qt to go on to the next installed translator.
    return {};
}

} // namespace qv
