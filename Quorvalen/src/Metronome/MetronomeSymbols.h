#pragma once

namespace qv {

// Adds the symbols the metronome panel draws beyond the design's own ("stop.fill",
// "hand.tap.fill", "speaker.fill", "speaker.wave.3.fill"). Safe to call repeatedly.
// [main thread]
void registerMetronomeSymbols();

} // namespace qv
