/*
 * Turns a score's credits into display lines and checks whether a title can be accepted. Both line
 * functions collect the parts that are filled in and return no value, rather than an empty text,
 * when there are none.
 */
#include "ScorePickers/CreditLines.h"

#include "Shell/Localization/Localizer.h"

#include <QStringList>

namespace qv::CreditLines {

namespace {

const QString creditSeparator = QStringLiteral(" \u00B7 ");

} // namespace

std::optional<QString> byline(const ScoreCredits& credits)
{
    QStringList parts;
    // The artist comes before the album; with just one of them filled in, no separator appears.
    for (const std::string* text : {&credits.artist, &credits.album})
        if (!text->empty())
            parts.append(QString::fromStdString(*text));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(creditSeparator);
}

std::optional<QString> authorLine(const ScoreCredits& credits)
{
    // The comparison is exact, so names that differ by a space or a capital are credited in two
    // parts.
    if (!credits.words.empty() && credits.words == credits.music)
        return localizedFormat("scores.credits.wordsAndMusic", {credits.words});
    QStringList parts;
    if (!credits.words.empty())
        parts.append(localizedFormat("scores.credits.wordsBy", {credits.words}));
    if (!credits.music.empty())
        parts.append(localizedFormat("scores.credits.musicBy", {credits.music}));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(creditSeparator);
}

bool canConfirm(const QString& title)
{
    // A title of nothing but spaces counts as empty.
    return !title.trimmed().isEmpty();
}

} // namespace qv::CreditLines
