#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// What the chart model and the importers need of a built-in backing style: its identifier,
/// the tempo its drum takes were played at, and its drum versions, the first being the
/// style's own.
struct StyleEntry {
    std::string_view id;
    double nativeTempo = 120;
    std::vector<std::string_view> drumVersions{};
};

/// The sixteen built-in styles in list order. [any thread]
std::span<const StyleEntry> builtInStyles();

/// The first built-in style with this identifier, or null.
const StyleEntry* builtInStyle(std::string_view id);

} // namespace qv
