#pragma once

#include "QuorvalenModels/Effects/AmpModel.h"
#include "QuorvalenModels/Theory/DisplayMode.h"
#include "QuorvalenModels/Theory/PluralRule.h"
#include "QuorvalenModels/Theory/ScaleCategory.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The names of model values as the screens show them: the translation under a key
// derived from the value, else the value's built-in text.
// [main thread]

// "category." + raw value, else the French display name.
std::string localizedName(ScaleCategory category, const Localizer& localizer = Localizer::shared());
// "tuning." + id filled with the strings from the lowest up ("%1$@": "EADG", "Mi La Re Sol")
// and the lowest string ("%2$@"), named in the language's system; else the stored name.
std::string localizedName(const Tuning& tuning, const Localizer& localizer = Localizer::shared());
// "displaymode.notes" / ".intervals" / ".diatonicDegrees", else the raw value.
std::string localizedName(DisplayMode mode, const Localizer& localizer = Localizer::shared());
// "amp.model.<display name in lower case>.description", else the built-in description.
std::string localizedDescription(AmpModel model, const Localizer& localizer = Localizer::shared());

// The translated plural variant "<key>.<category>", or nothing.
std::optional<std::string> localizedPluralVariant(PluralCategory category, std::string_view key,
                                                  const Localizer& localizer = Localizer::shared());
// The language whose plural rules apply: the active table's language.
std::string preferredLanguageCode(const Localizer& localizer = Localizer::shared());
// A counted message: the variant of the count's plural category, else the
// "other" variant, else the plain key's text, filled with the count.
std::string localizedCount(std::string_view key, std::int64_t count,
                           const Localizer& localizer = Localizer::shared());
// The same with more arguments after the count.
std::string localizedCount(std::string_view key, std::int64_t count, const std::vector<FormatArgument>& more,
                           const Localizer& localizer = Localizer::shared());

// Numbers as the screens show them take the decimal mark of the app's language (the language
// of its texts, not the system's locale) and no grouping; files and logs keep their own fixed
// way. "," in French, "." in English.
QString decimalMark(const Localizer& localizer = Localizer::shared());
// `value` with `decimals` digits after that mark, halves away from zero; "-0,0" reads "0,0".
QString decimalText(double value, int decimals, const Localizer& localizer = Localizer::shared());

} // namespace qv
