#pragma once

#include "QuorvalenModels/Interchange/MusicXml/HarmonySymbol.h"

#include <optional>
#include <string>

namespace qv {

/// A chord symbol of the harmonic grid in MusicXML terms (root, kind, slash bass); none
/// when the text is not a chord the parser reads. [any thread]
std::optional<HarmonySymbol> musicXMLHarmony(const std::string& symbol);

} // namespace qv
