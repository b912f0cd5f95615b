#include "ScoreWidgets/CompactDecimal.h"

#include <QLocale>

#include <cstdio>

namespace qv {

QString formatCompactDecimal(double value)
{
    const QString separator = QLocale().decimalPoint();
    return formatCompactDecimal(value, separator.isEmpty() ? QStringLiteral(".") : separator);
}

QString formatCompactDecimal(double value, QString decimalSeparator)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    QString text = QString::fromLatin1(buffer);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), decimalSeparator);
}

} // namespace qv
