#pragma once

#include <string_view>

namespace qv {

class DefaultsStore;

// Whether drum hits are drawn with the staff, for every score view; on by default.
inline constexpr std::string_view drumsVisibleKey = "partitions.drums.visible";

/// Hands the user's "partitions.drums.visible" setting (default true) to the layout. The
/// store is read on the main thread only; work on other threads sees the value last read
/// there, unless it installs a scoped choice of its own. [main thread]
void installDrumVisibilitySetting(const DefaultsStore& defaults);
/// Stops reading the store (before it goes away); drums are then shown.
void uninstallDrumVisibilitySetting();

} // namespace qv
