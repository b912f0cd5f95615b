#pragma once

#include "NoteText.h"

#include <MusicTheory/Chord.h>

#include <optional>
#include <string_view>

namespace qv::test {

/// A chord from note texts: chord("C", symbol, "E") is C over E.
inline Chord chord(std::string_view root, const ChordSymbol& symbol,
                   std::optional<std::string_view> bass = std::nullopt)
{
    return Chord{note(root), symbol, bass ? std::optional<Note>(note(*bass)) : std::nullopt};
}

} // namespace qv::test
