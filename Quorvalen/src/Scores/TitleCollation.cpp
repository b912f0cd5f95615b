#include "Scores/TitleCollation.h"

#include <QCollator>
#include <QLocale>

namespace qv::TitleCollation {

namespace {

// Accents are split off their letters and dropped, then cases are folded.
QString folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing
            && c.category() != QChar::Mark_SpacingCombining)
            kept.append(c);
    }
    return kept.toCaseFolded();
}

} // namespace

bool contains(const QString& title, const QString& query)
{
    return folded(title).contains(folded(query));
}

int compare(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        // The C locale compares code points; titles are sorted as words still.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator made(locale);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    return collator.compare(a, b);
}

} // namespace qv::TitleCollation
