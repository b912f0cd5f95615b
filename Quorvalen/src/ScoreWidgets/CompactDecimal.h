#pragma once

#include "Shell/Localization/Localizer.h"

#include <QString>

namespace qv {

// A count of beats as the editor shows it: to the nearest thousandth, without trailing
// zeros or a trailing point, no grouping, with the given decimal separator (by default the
// mark of the app's language, whatever the system's locale). Infinities and not-a-number
// keep their fixed-point text.
QString formatCompactDecimal(double value, const Localizer& localizer = Localizer::shared());
QString formatCompactDecimal(double value, QString decimalSeparator);

} // namespace qv
