#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Percussion/PercussionComposer.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <vector>

namespace qv {

/// The section asks for percussion: a soft or full part, a non-empty instrument list, a
/// "percussion" play or a density.
bool sectionAsksPercussion(const PlayedBar& bar);
/// Whether the arranger writes a percussion part: the style allows it and the song's switch
/// or at least one section asks for it.
bool percussionWanted(const std::vector<PlayedBar>& bars, const BackingStyle& style,
                      const BackingSound& settings);
/// The composer's per-bar questions answered from the played bars' sections and the song's
/// settings. The queries keep copies of what they read.
PercussionBarQueries percussionBarQueries(std::vector<PlayedBar> bars, const BackingStyle& style,
                                          const BackingSound& settings);
/// Adds each instrument's level offset to its notes and removes the notes of an instrument
/// at −60 dB or less. A level that is not a number leaves its notes as they are.
void applyPercussionLevels(std::vector<PercussionNote>& notes, const BackingSound& settings);

} // namespace qv
