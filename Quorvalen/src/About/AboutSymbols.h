#pragma once

namespace qv {

// Adds the symbols of the About window that no other view draws: the feature grid's
// ("tuningfork", "amplifier", "metronome", "music.mic") and the heart before each thanks
// ("thanks.heart"). Safe to call again.
// [main thread]
void registerAboutSymbols();

} // namespace qv
