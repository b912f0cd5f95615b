#pragma once

#include "QuorvalenModels/Interchange/MusicXml/HarmonySymbol.h"

#include "MusicTheory/ChordSymbol.h"

#include <optional>
#include <string>

namespace qv {

// A chord symbol of the harmonic grid in MusicXML terms: root, kind and slash bass, with
// the text kept exactly as given; none when the chord parser refuses the text. [any thread]
std::optional<HarmonySymbol> musicXMLHarmony(const std::string& text);
// The standard kind value of a symbol. Only the triad, the seventh, the presence of
// extensions, the added sixth and the flat fifth decide it; the rest lives in the text.
std::string musicXMLHarmonyKind(const ChordSymbol& symbol);

} // namespace qv
