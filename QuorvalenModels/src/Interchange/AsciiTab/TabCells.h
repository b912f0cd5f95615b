#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <set>
#include <string>
#include <vector>

namespace qv::asciitab {

/// The text of one placed note: fret or x, technique marks, bend, the glyph of the link from
/// the note before and the grace note before it.
std::string cellText(const std::vector<TranscribedNote>& notes, std::size_t index, std::int64_t fret,
                     const std::set<std::size_t>& linked);
/// The number of characters (not bytes) of a UTF-8 text.
std::size_t characterCount(const std::string& text);

} // namespace qv::asciitab
