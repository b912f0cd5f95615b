#pragma once

namespace qv {

// Adds the symbols of the About window that no other view has added yet: the feature grid's
// ("tuningfork", "amplifier", "metronome", "music.mic"), the heart before each thanks
// ("heart.fill") and the links' ("envelope", "hand.raised.fill", "arrow.up.right.square").
// Safe to call again.
// [main thread]
void registerAboutSymbols();

} // namespace qv
