#pragma once

namespace qv {

// Adds the plug-in views' symbols ("trash", "checkmark.circle.fill",
// "arrow.clockwise") to the design's table, leaving names another feature already drew.
void registerPluginSymbols();

} // namespace qv
