#pragma once

#include <string>
#include <vector>

namespace qv {

/// The identifiers of the drum versions of the built-in styles, style by style in the
/// styles' list order, each once.
std::vector<std::string> drumVersionIdentifiers();

} // namespace qv
