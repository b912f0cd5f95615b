#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv {

/// What the chart model and the importers need of a built-in backing style: its identifier
/// and the tempo its drum takes were played at. Its drum versions are in `drumVersions`.
struct StyleEntry {
    std::string_view id;
    double nativeTempo = 120;
};

/// The sixteen built-in styles in list order. [any thread]
std::span<const StyleEntry> builtInStyles();

/// The first built-in style with this identifier, or null.
const StyleEntry* builtInStyle(std::string_view id);

} // namespace qv
