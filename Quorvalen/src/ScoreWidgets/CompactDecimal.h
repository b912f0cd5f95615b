#pragma once

#include <QString>

namespace qv {

// A count of beats as the editor shows it: to the nearest thousandth, without trailing
// zeros or a trailing point, no grouping, with the given decimal separator (the current
// locale's by default). Infinities and not-a-number keep their fixed-point text.
QString formatCompactDecimal(double value);
QString formatCompactDecimal(double value, QString decimalSeparator);

} // namespace qv
