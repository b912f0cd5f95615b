#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The five accidentals; the raw value is the semitone offset −2 … +2.
enum class Accidental { doubleFlat = -2, flat = -1, natural = 0, sharp = 1, doubleSharp = 2 };

inline constexpr std::array<Accidental, 5> allAccidentals{Accidental::doubleFlat, Accidental::flat,
                                                          Accidental::natural, Accidental::sharp,
                                                          Accidental::doubleSharp};

constexpr int offset(Accidental accidental)
{
    return static_cast<int>(accidental);
}

/// The accidental of a semitone offset; none outside −2 … +2.
constexpr std::optional<Accidental> accidentalFromOffset(int value)
{
    if (value < -2 || value > 2) {
        return std::nullopt;
    }
    return static_cast<Accidental>(value);
}

/// "♭♭", "♭", "♮", "♯" or "𝄪" (one character, U+1D12A).
constexpr std::string_view symbol(Accidental accidental)
{
    constexpr std::array<std::string_view, 5> symbols{"♭♭", "♭", "♮", "♯", "𝄪"};
    return symbols[static_cast<std::size_t>(offset(accidental) + 2)];
}

/// "bb", "b", "" (natural), "#" or "x".
constexpr std::string_view asciiSymbol(Accidental accidental)
{
    constexpr std::array<std::string_view, 5> symbols{"bb", "b", "", "#", "x"};
    return symbols[static_cast<std::size_t>(offset(accidental) + 2)];
}

/// The sign written after a letter name: like `symbol`, but nothing for a natural.
constexpr std::string_view signAfterLetter(Accidental accidental)
{
    return accidental == Accidental::natural ? std::string_view{} : symbol(accidental);
}

} // namespace qv
