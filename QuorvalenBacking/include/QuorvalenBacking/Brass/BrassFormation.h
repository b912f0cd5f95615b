#pragma once

#include "QuorvalenBacking/Brass/BrassVoicing.h"
#include "QuorvalenBacking/Core/ChordTones.h"

#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace qv {

/// Which players of the brass section play a section of the song.
enum class BrassFormation { section, trumpet, duo, horns };

inline constexpr std::array<BrassFormation, 4> allBrassFormations{
    BrassFormation::section, BrassFormation::trumpet, BrassFormation::duo, BrassFormation::horns};

std::string_view rawValue(BrassFormation formation);
/// Exact raw values only.
std::optional<BrassFormation> brassFormationFromRaw(std::string_view raw);

/// What a voicing carries: a block chord, a single melodic line or a held pad.
enum class BrassMaterial { chord, line, pad };

/// What each formation does to the section writers' voicings and levels.
namespace BrassFormations {

/// The voicing reduced to the formation's players. [any thread]
BrassVoicing voice(BrassFormation formation, const BrassVoicing& voicing, BrassMaterial material,
                   const ChordTones& chord);
/// A lone trumpet plays more evenly and never softer than 0.66; the others keep the level.
double level(BrassFormation formation, double level);

/// The note in note − 4 … note + 4 of one of the pitch classes nearest the note, the lower of
/// two equally near; the note itself when there is none.
int nearestChordTone(int midi, const std::set<int>& pitchClasses);
/// A guide tone a third to an octave under the top and below 65, else the highest one under
/// 65 below the top; none when there is no such note down to 41.
std::optional<int> guideToneBelow(int top, const std::set<int>& pitchClasses);
/// Trumpet on top, a horn on an inner voice in 50…69, the lowest trombone at the bottom.
BrassVoicing hornsVoicing(const BrassVoicing& voicing);

} // namespace BrassFormations

} // namespace qv
