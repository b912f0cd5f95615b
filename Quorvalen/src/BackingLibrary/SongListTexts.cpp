/*
 * Builds the texts that sum up lists of values or lines for a message.
 */
#include "BackingLibrary/SongListTexts.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

#include <algorithm>

namespace qv {

// Joins the values as "a, b, c" and puts them after the title into the translated format; no
// values give an empty list text.
QString replacedValuesText(const char* key, const std::string& title, const std::vector<std::string>& values)
{
    std::string list;
    for (const auto& value : values)
        list += (list.empty() ? "" : ", ") + value;
    return localizedFormat(key, {title, list});
}

// Keeps a message box to a readable size: 15 lines give the first 12 and a line counting 3 more,
// and a line of 200 characters becomes 159 and an ellipsis.
QString shortList(const std::vector<QString>& lines)
{
    constexpr std::size_t shownLines = 12;
    constexpr qsizetype longestLine = 160;
    QStringList shown;
    for (std::size_t at = 0; at < std::min(lines.size(), shownLines); ++at)
        shown << (lines[at].size() > longestLine ? lines[at].left(longestLine - 1) + QChar(0x2026)
                                                 : lines[at]);
    if (lines.size() > shownLines)
        shown << QString::fromStdString(
            localizedCount("backing.import.more", static_cast<std::int64_t>(lines.size() - shownLines)));
    return shown.join(QLatin1Char('\n'));
}

} // namespace qv
