#pragma once

#include "QuorvalenModels/Score/Dynamic.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qv {

// The dynamic keys' names and what a click on one applies. [main thread]
namespace DynamicChoices {

// "pianissimo" for pp, and so on.
std::string_view fullName(Dynamic dynamic);
// The key's tooltip and accessible name: the abbreviation and the full name.
QString helpText(Dynamic dynamic);
// A click on the key of the current dynamic clears the mark; any other sets its own.
std::optional<Dynamic> clicked(const std::optional<Dynamic>& current, Dynamic key);

} // namespace DynamicChoices

} // namespace qv
