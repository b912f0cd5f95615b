#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Strings/StringNote.h"

#include <vector>

namespace qv {

/// The string section's part: written when the sound switches strings on (or, unset, the
/// style has them) or some section asks for them; held pads unless the sound asks for
/// pizzicato.
std::vector<StringNote> stringsPart(const BackingArrangement& arrangement,
                                    const std::vector<ChordSegment>& segments,
                                    const std::vector<PlayedBar>& played, const BackingSound& sound);

} // namespace qv
