/*
 * Names the twelve pitch classes with sharps or flats and tells which of them are accidentals.
 * Numbers are reduced by pitchClassOf first, so callers need not do so before asking.
 */
#include "QuorvalenModels/Theory/NoteName.h"

#include <MusicTheory/PitchClass.h>

#include <cstddef>

namespace qv::NoteName {

const std::array<std::string_view, 12>& sharpNames()
{
    static constexpr std::array<std::string_view, 12> names{"C",  "C#", "D",  "D#", "E",  "F",
                                                            "F#", "G",  "G#", "A",  "A#", "B"};
    return names;
}

// The flat sign is three bytes in UTF-8, so "D♭" has size 4, while the sharp names use the
// one-byte "#".
const std::array<std::string_view, 12>& flatNames()
{
    static constexpr std::array<std::string_view, 12> names{"C",  "D♭", "D",  "E♭", "E",  "F",
                                                            "G♭", "G",  "A♭", "A",  "B♭", "B"};
    return names;
}

std::string_view name(int pitchClass, bool flats)
{
    const auto index = static_cast<std::size_t>(pitchClassOf(pitchClass));
    return flats ? flatNames()[index] : sharpNames()[index];
}

bool isAccidental(int pitchClass)
{
    // These are the classes whose name carries a sign in both tables.
    switch (pitchClassOf(pitchClass)) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

} // namespace qv::NoteName
