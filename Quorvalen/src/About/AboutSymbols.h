#pragma once

namespace qv {

// Adds the symbols of the About window's feature grid that no other view draws
// ("tuningfork", "amplifier", "metronome", "music.mic"). Safe to call again.
// [main thread]
void registerAboutSymbols();

} // namespace qv
