#pragma once

namespace qv {

// Adds the symbol the metronome panel draws beyond the design's own ("hand.tap.fill").
// Safe to call repeatedly.
// [main thread]
void registerMetronomeSymbols();

} // namespace qv
