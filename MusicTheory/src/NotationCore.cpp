/*
 * Holds the lookups shared by the notation systems: letter and syllable names, roman numerals, a
 * note's degree in a key, and fixed chord suffixes.
 */
#include "MusicTheory/NotationCore.h"

#include "MusicTheory/PitchClass.h"

#include <algorithm>
#include <array>

namespace qv::NotationCore {

std::string_view letterName(Letter letter, NotationSystem system)
{
    // Starts at C because the letter's raw value is the index. The returned view points at a
    // string literal and so outlives this local array.
    constexpr std::array<std::string_view, 7> syllables{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
    return system == NotationSystem::latin ? syllables[static_cast<std::size_t>(rawValue(letter))]
                                           : name(letter);
}

std::string_view romanNumeral(int degree, bool lowercase)
{
    constexpr std::array<std::string_view, 7> upper{"I", "II", "III", "IV", "V", "VI", "VII"};
    constexpr std::array<std::string_view, 7> lower{"i", "ii", "iii", "iv", "v", "vi", "vii"};
    const auto index = static_cast<std::size_t>(std::clamp(degree, 1, 7) - 1);
    return lowercase ? lower[index] : upper[index];
}

Degree degreeOfNote(const Note& note, const Note& tonic)
{
    constexpr std::array<int, 7> majorScale{0, 2, 4, 5, 7, 9, 11};
    // The letters alone fix the degree and the pitch only fixes the offset, so in C a D♯ is a
    // raised 2 and an E♭ a lowered 3.
    const int steps = positiveModulo(rawValue(note.letter) - rawValue(tonic.letter), 7);
    const int actual = pitchClassOf(note.pitchClass() - tonic.pitchClass());
    int offset = actual - majorScale[static_cast<std::size_t>(steps)];
    // The two notes can lie across the octave break. C♭ in C gives 11 - 0 = 11, which becomes -1;
    // B♯ gives 0 - 11 = -11, which becomes 1.
    if (offset >= 7) {
        offset -= 12;
    }
    if (offset < -6) {
        offset += 12;
    }
    return Degree{steps + 1, offset};
}

std::optional<std::string_view> suffix(const ChordSymbol& symbol, NotationSystem system)
{
    for (const auto& entry : suffixTable()) {
        // The whole symbol must be equal; nothing is matched in part, and callers build a suffix
        // when no entry fits.
        if (entry.symbol == symbol) {
            switch (system) {
            case NotationSystem::anglo:
            case NotationSystem::latin:
                return entry.anglo;
            case NotationSystem::roman:
                return entry.roman;
            case NotationSystem::nashville:
                return entry.nashville;
            }
        }
    }
    return std::nullopt;
}

} // namespace qv::NotationCore
