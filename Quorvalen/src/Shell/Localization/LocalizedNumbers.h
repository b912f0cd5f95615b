#pragma once

#include "Shell/Localization/Localizer.h"

#include <QString>

namespace qv {

// Numbers as the screens show them: with the decimal mark of the app's language (the
// language of its texts, not the system's locale), never grouped. Files and logs write
// numbers their own fixed way. [main thread]

// "," in French, "." in English.
QString decimalMark(const Localizer& localizer = Localizer::shared());
// `value` with `decimals` digits after the mark, halves away from zero; "-0,0" reads "0,0".
QString decimalText(double value, int decimals, const Localizer& localizer = Localizer::shared());

} // namespace qv
