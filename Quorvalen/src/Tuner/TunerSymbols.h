#pragma once

namespace qv {

// Adds the tuner tab's symbol "mic.slash.fill" to the design's table when it lacks it.
// [main thread]
void registerTunerSymbols();

} // namespace qv
