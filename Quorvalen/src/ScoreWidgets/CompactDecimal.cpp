#include "ScoreWidgets/CompactDecimal.h"

#include "Shell/Localization/LocalizedNames.h"

namespace qv {

QString formatCompactDecimal(double value, const Localizer& localizer)
{
    return formatCompactDecimal(value, decimalMark(localizer));
}

QString formatCompactDecimal(double value, QString decimalSeparator)
{
    // Never the C library's formatting: the application runs under the user's locale, whose
    // decimal mark would hide the point that is trimmed below.
    QString text = QString::number(value, 'f', 3);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), decimalSeparator);
}

} // namespace qv
