#pragma once

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Core/BackingStyle.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

/// The style's version for a stored version id, as `chosenDrumVersion` of its id picks it.
const DrumVersion* chosenDrumVersion(const BackingStyle& style, std::optional<std::string_view> versionID);
/// A copy of the style playing the chosen version's take with its settings; a style without
/// versions comes back unchanged.
BackingStyle withDrumVersion(const BackingStyle& style, std::optional<std::string_view> versionID);
/// The variants of the take the style currently plays.
std::vector<DrumVersion> takeVariants(const BackingStyle& style);

} // namespace qv
