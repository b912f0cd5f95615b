#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The school id a bar's section names for an instrument, else the song's; "auto" or none
/// gives none, also where a section's "auto" cancels the song's school.
std::optional<std::string> schoolID(const std::vector<PlayedBar>& played, std::size_t index,
                                    SectionInstrument instrument,
                                    const std::optional<std::string>& songDefault);

/// The keys school a bar plays, its section's or else the song's: one that suits the style, in
/// its arpeggio form for broken chords, never for the sequenced pattern.
std::optional<KeysSchool> keysSchool(const std::vector<PlayedBar>& played, std::size_t index,
                                     const BackingStyle& style, KeysPlay play,
                                     const std::optional<std::string>& songSchool);

/// The ids of the keys schools the bars play, in ascending order without repeats.
std::vector<std::string> explicitKeysSchools(const std::vector<PlayedBar>& played, const BackingStyle& style,
                                             KeysPlay play, const std::optional<std::string>& songSchool);

} // namespace qv
