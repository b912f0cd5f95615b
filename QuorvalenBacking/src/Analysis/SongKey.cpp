/*
 * Spells a key with flats and a trailing minus for minor: tonic 10 in minor gives "Bb-". The tonic
 * must be 0 to 11.
 */
#include "QuorvalenBacking/Analysis/SongKey.h"

#include <array>
#include <string_view>

namespace qv {

std::string SongKey::description() const
{
    constexpr std::array<std::string_view, 12> names{"C",  "Db", "D",  "Eb", "E",  "F",
                                                     "Gb", "G",  "Ab", "A",  "Bb", "B"};
    return std::string(names[static_cast<std::size_t>(tonic)]) + (minor ? "-" : "");
}

} // namespace qv
