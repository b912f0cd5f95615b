#pragma once

namespace qv {

// Adds the tuner tab's symbols to the design's table when it lacks them:
// "mic.slash.fill", "exclamationmark.triangle.fill", "speaker.slash.fill" and
// "speaker.wave.2.fill". [main thread]
void registerTunerSymbols();

} // namespace qv
