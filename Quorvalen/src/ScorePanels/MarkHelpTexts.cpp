/*
 * Turns marks and measure numbers into the text shown for them: fixed musical abbreviations for
 * jumps, and localized sentences looked up by key for the rest.
 */
#include "ScorePanels/MarkHelpTexts.h"

#include "Notation/SectionNames.h"
#include "Shell/Localization/Localizer.h"

namespace qv::MarkHelpTexts {

QString jumpShortName(ScoreMarks::Jump jump)
{
    switch (jump) {
    case ScoreMarks::Jump::daCapo:
        return QStringLiteral("D.C.");
    case ScoreMarks::Jump::dalSegno:
        return QStringLiteral("D.S.");
    case ScoreMarks::Jump::daCapoAlCoda:
        return QStringLiteral("D.C. al Coda");
    case ScoreMarks::Jump::dalSegnoAlCoda:
        return QStringLiteral("D.S. al Coda");
    case ScoreMarks::Jump::daCapoAlFine:
        return QStringLiteral("D.C. al Fine");
    case ScoreMarks::Jump::dalSegnoAlFine:
        return QStringLiteral("D.S. al Fine");
    }
    // Reached only by a value outside the enumerators, which gives a null string.
    return {};
}

QString ending(const QString& label)
{
    return localizedFormat("scores.marks.help.ending", {label.toStdString()});
}

QString jump(ScoreMarks::Jump jump)
{
    // The key ends in the jump's raw value, so changing a raw value or adding a jump needs a
    // matching entry in the localized texts.
    const std::string key = "scores.marks.help." + std::string(rawValue(jump));
    return localized(key);
}

QString repeatEnd(std::int64_t count)
{
    return localizedFormat("scores.marks.help.repeatEnd", {count});
}

QString rehearsal(const std::string& label)
{
    return localizedFormat("scores.marks.help.rehearsal", {localizedScoreSectionName(label).toStdString()});
}

QString measurePlace(std::int64_t first, std::int64_t last)
{
    // Measures 5 to 5 use the one-number sentence, 5 to 8 the range sentence.
    if (first == last)
        return localizedFormat("scores.marks.help.at", {first});
    return localizedFormat("scores.marks.help.atRange", {first, last});
}

} // namespace qv::MarkHelpTexts
