/*
 * Writes numbers for the screens: the value is rounded, printed with a point, and the point is
 * then replaced by the language's mark.
 */
#include "Shell/Localization/LocalizedNumbers.h"

#include "Shell/Localization/LocalizedNames.h"

#include <QLocale>

#include <fmt/format.h>

#include <cmath>

namespace qv {

QString decimalMark(const Localizer& localizer)
{
    const QString mark = QLocale(QString::fromStdString(preferredLanguageCode(localizer))).decimalPoint();
    return mark.isEmpty() ? QStringLiteral(".") : mark;
}

QString decimalText(double value, int decimals, const Localizer& localizer)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // Negative zero equals 0, so this drops its sign: -0.04 with one decimal rounds to -0.0.
    if (rounded == 0)
        rounded = 0;
    QString text = QString::fromStdString(fmt::format("{:.{}f}", rounded, decimals));
    return text.replace(QLatin1Char('.'), decimalMark(localizer));
}

} // namespace qv
