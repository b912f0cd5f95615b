#pragma once

namespace qv {

// Adds the tuner tab's symbols to the design's table when it lacks them:
// "mic.slash.fill" and "exclamationmark.triangle.fill". [main thread]
void registerTunerSymbols();

} // namespace qv
