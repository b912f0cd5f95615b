/*
 * Matches scales by folding the query and each candidate name the same way, then testing for a
 * substring.
 */
#include "Scales/ScaleSearch.h"

#include "QuorvalenModels/Theory/Scale.h"
#include "Scales/ScaleTexts.h"
#include "Shell/Localization/LocalizedNames.h"

namespace qv {

QString foldedForSearch(const QString& text)
{
    QString folded;
    // Decomposing splits an accented letter into letter and mark, so dropping the mark turns "É"
    // into "E", which case folding then makes "e".
    for (QChar character : text.normalized(QString::NormalizationForm_D))
        if (character.category() != QChar::Mark_NonSpacing)
            folded += character;
    folded = folded.toCaseFolded();
    qsizetype first = 0;
    qsizetype last = folded.size();
    const auto blank = [](QChar character) { return character == u' ' || character == u'\t'; };
    while (first < last && blank(folded[first]))
        ++first;
    while (last > first && blank(folded[last - 1]))
        --last;
    return folded.mid(first, last - first);
}

std::vector<const Scale*> searchScales(const QString& query)
{
    const QString folded = foldedForSearch(query);
    std::vector<const Scale*> found;
    // Every text contains the empty text, so without this return a blank query would list the
    // whole library.
    if (folded.isEmpty())
        return found;
    for (const Scale& scale : Scale::all()) {
        const auto matches = [&](const std::string& name) {
            return foldedForSearch(QString::fromStdString(name)).contains(folded);
        };
        if (matches(scaleDisplayName(scale)) || matches(localizedName(scale.category)))
            found.push_back(&scale);
    }
    return found;
}

} // namespace qv
