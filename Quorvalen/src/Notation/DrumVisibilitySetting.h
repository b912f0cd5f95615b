#pragma once

namespace qv {

class DefaultsStore;

/// Hands the user's "partitions.drums.visible" setting (default true) to the layout. The
/// store is read on the main thread only; work on other threads sees the value last read
/// there, unless it installs a scoped choice of its own. [main thread]
void installDrumVisibilitySetting(const DefaultsStore& defaults);
/// Stops reading the store (before it goes away); drums are then shown.
void uninstallDrumVisibilitySetting();

} // namespace qv
