#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace qv {

// The localised texts that the controls look up themselves (accessibility hints,
// value formats, the "FINE" badge). The application installs its lookup; without
// one, and for a key without text, the key itself is shown.
//
// [main thread]
namespace DesignText {

using Lookup = std::function<std::string(std::string_view key)>;

void setLookup(Lookup lookup);
QString text(std::string_view key);
// The text of a format key with its one integer placeholder ("%lld" or "%d")
// filled with `number`.
QString format(std::string_view key, long long number);
// The text of a pattern key with its two text placeholders ("%@", or "%1$@" and
// "%2$@" where a language puts them in another order) filled with `first` and `second`.
QString fill(std::string_view key, const QString& first, const QString& second);

// The decimal mark of the numbers the controls show ("12,5 ms" in French); "." until the
// application installs its language's.
void setDecimalMark(QString mark);
QString decimalMark();

} // namespace DesignText

} // namespace qv
